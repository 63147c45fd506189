#pragma once
// The one way the game plays sound: the player's two switches ("MusicOn", "SoundOn" in the
// engine's settings store, both true on a fresh install) stand in front of the engine's audio.
// Every call rereads the switch it depends on, so a change in the settings takes effect at once.
#include <string>

class SoundManager {
  public:
    // The singleton, created on first use (which sets the effects volume to 0.5). Deleting it
    // clears the singleton, so a later call makes a new one.
    static SoundManager* getSoundManager();
    static void destroySoundManager();  // the application object's clean-up (none made: nothing)
    ~SoundManager();

    void playEffect(const std::string& name);
    void playBG(const std::string& name, bool loop);
    void puaseBG();
    // Music off: stop the music (keeping its data); music on: a random menu music.
    void resetBGPlayState();

    // Flip a switch and return its new value; playing sound is the caller's business.
    bool changeMusic();
    bool changeSound();
    bool getIsMusic() const;
    bool getIsSound() const;

  private:
    SoundManager();
};
