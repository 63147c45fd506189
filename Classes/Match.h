#pragma once
// What the players, the teams and the computer opponent use of the match they play in, without
// the match scene itself. The match scene (View/GameScene.h) is its one implementation; they keep
// the scene as a GameScene* (not owned) and reach it through MatchOf.
#include <map>
#include <string>

#include "Constants.h"

class b2Body;
class b2World;
class GameScene;
class TeamControll;
struct ChallengeDataOnce;
namespace eng {
class Sprite;
struct Vec2;
}  // namespace eng

class Match {
  public:
    virtual b2World* getWorld() const = 0;
    virtual ::GameState getGameState() const = 0;
    virtual ::GameMode getGameMode() const = 0;
    virtual b2Body* getBodyBall() const = 0;
    virtual b2Body* getBodyGoalLeft() const = 0;
    virtual b2Body* getBodyGoalRight() const = 0;
    // The rules of the challenge being played, or null outside challenges.
    virtual const ChallengeDataOnce* GetChallengeData() = 0;
    // A copy of the sides' controllers; the match keeps owning them.
    virtual std::map<TEAM_TYPE, TeamControll*> getMapTeam() const = 0;

    // A side's front (F) or back (B) player's button goes down or up.
    virtual void TouchBeginB(TEAM_TYPE team) = 0;
    virtual void TouchBeginF(TEAM_TYPE team) = 0;
    virtual void TouchEndB(TEAM_TYPE team) = 0;
    virtual void TouchEndF(TEAM_TYPE team) = 0;

    // A new sprite showing `body` (its frame, an optional overlay picture and its shadow), or
    // null when the frame is missing. Owned by the match's scene graph.
    virtual eng::Sprite* BindPhysicsSprite(b2Body* body, const std::string& image, const std::string& overlay,
                                           const eng::Vec2& anchor, bool fromTexture, bool ignored,
                                           bool useGiven, eng::Sprite* given) = 0;
    // Removes the body's sprite and its shadow, destroys the body and nulls the handle.
    virtual void DestroyPhysicsBody(b2Body*& body) = 0;

  protected:
    ~Match() = default;  // never deleted through this interface
};

// The match a scene pointer shows; null for null.
Match* MatchOf(GameScene* scene);
