#pragma once
// A team controller: owns the front and the back figure of one side and is the only way the
// match scene, the buttons and the computer opponent reach them. One button per side presses
// both figures (TouchBegin/TouchEnd); with two buttons per side one drives the back figure
// (TouchBeginB/TouchEndB) and the other the front figure (TouchBeginF/TouchEndF).
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "Constants.h"

class GameScene;
class Role;

class TeamControll {
  public:
    virtual ~TeamControll();  // deletes the figures
    // Stores the scene and the flags and sets the side.
    virtual void InitData(GameScene* scene, int haveHead, int doubleLeg) = 0;
    virtual GameScene* getScene() const { return Scene; }
    virtual void setScene(GameScene* v) { Scene = v; }
    virtual TEAM_TYPE getTeamType() const { return TeamType; }
    virtual void setTeamType(TEAM_TYPE v) { TeamType = v; }

    // Builds [front, back]; an entry is null when that figure does not take part (a challenge
    // without a striker or a defender).
    void InitRole();
    void ResetData(int haveHead, int doubleLeg);
    // Builds the figures when there are none, otherwise puts every figure back to its start.
    void ResetRole();

    void TouchBegin();  // both figures, front first
    void TouchEnd();
    void TouchBeginB();  // the back figure only
    void TouchEndB();
    void TouchBeginF();  // the front figure only
    void TouchEndF();
    void Update(float dt);  // every figure, front first; once a frame before the world steps

    bool IsFindBody(b2Body* body) const;  // a body of one of this side's figures
    // Ground contacts reported by the scene; the figures find the ground by their own test.
    void ContactGroundBegin(b2Fixture* fixture);
    void ContactGroundEnd(b2Fixture* fixture);
    std::vector<Role*> getRole() const;  // [front, back], null when absent; not owned by the caller

  protected:
    TeamControll() = default;
    void ForEachRole(Role_Type only, void (Role::*op)());
    void InitSide(GameScene* scene, int haveHead, int doubleLeg, TEAM_TYPE team);  // what InitData stores

    std::vector<std::unique_ptr<Role>> m_vecRoles;  // index 0 front, index 1 back, null when absent
    GameScene* Scene = nullptr;                     // not owned
    TEAM_TYPE TeamType = TEAM_NONE;
    int m_nHaveHead = 0;
    int m_nDoubleLeg = 0;
};

// The left side.
class TeamControllRed : public TeamControll {
  public:
    // A new controller with its figures, for the caller to own (the match keeps it in a unique_ptr).
    static TeamControllRed* Create(GameScene* scene, int haveHead, int doubleLeg);
    ~TeamControllRed() override = default;
    void InitData(GameScene* scene, int haveHead, int doubleLeg) override;
};

// The right side.
class TeamControllBlue : public TeamControll {
  public:
    // A new controller with its figures, for the caller to own (the match keeps it in a unique_ptr).
    static TeamControllBlue* Create(GameScene* scene, int haveHead, int doubleLeg);
    ~TeamControllBlue() override = default;
    void InitData(GameScene* scene, int haveHead, int doubleLeg) override;
};
