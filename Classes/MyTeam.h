#pragma once
// One team's choice: the skins of its front ("foot") and back ("goal") players and its country.
// A plain value, copied freely.
class MyTeam {
  public:
    MyTeam() : footRole(1), goalRole(1), countryId(1) {}
    MyTeam(int foot, int goal, int country) : footRole(foot), goalRole(goal), countryId(country) {}

    void set(const MyTeam& other) { *this = other; }
    void set(int foot, int goal, int country) {
        footRole = foot;
        goalRole = goal;
        countryId = country;
    }

    bool operator==(const MyTeam& o) const {
        return footRole == o.footRole && goalRole == o.goalRole && countryId == o.countryId;
    }
    bool operator!=(const MyTeam& o) const { return !(*this == o); }

    int footRole;   // skin index, 0..36
    int goalRole;   // skin index, 0..36
    int countryId;  // country index, 0..15
};
