#pragma once
// The monkey (--monkey N): random input as fast as the frames allow, through the host's own event
// handling, over every screen the game reaches: taps (often on a button a finger could press),
// holds, drags, several fingers at once, keys and gamepad buttons, trips to the background, window
// resizes, and now and then a jump to one of the start scenes so that every screen gets its turn.
// The same seed sends the same events.
#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

namespace eng::desktop {

class Host;

class Monkey {
  public:
    Monkey(Host& host, uint64_t seed, int windowWidth, int windowHeight);
    // This frame's events: the due ends of earlier ones, then a few new ones. Returns how many
    // events were sent.
    long step(long frame);
    // Sends every end still pending (releases, fingers up, the return from the background).
    long finish();

  private:
    struct Pending {
        long frame;
        SDL_Event event;
    };
    void send(const SDL_Event& e);
    void later(long frame, const SDL_Event& e);
    int pick(int n);  // 0..n-1
    void randomPoint(int& x, int& y);
    void widgetPoint(int& x, int& y);
    void tap(long frame, bool onWidget, int holdFrames);
    void drag(long frame);
    void fingers(long frame);
    void key(long frame);
    void pad(long frame);
    void background(long frame);
    void resize();
    void jumpToStartScene();

    Host& m_host;  // not owned
    std::mt19937_64 m_rng;
    int m_width, m_height;  // the window, in window coordinates
    std::vector<Pending> m_pending;
    long m_sent = 0;
    bool m_mouseDown = false;
    bool m_away = false;  // in the background
    SDL_FingerID m_nextFinger = 1;
};

}  // namespace eng::desktop
