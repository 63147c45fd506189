#pragma once
// The question a screen asks before something a single stray press must not do: leave a match
// (lost in a cup or a challenge), spend coins, quit the game. A dim cover takes every touch; a
// card shows the question, a line about what it costs, and two buttons. Escape (the screen's way
// back) answers no.
#include <functional>
#include <string>

#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"

class ConfirmDialog : public ScreenLayer<ConfirmDialog> {
  public:
    static constexpr int TAG = 7300, Z = 30000;  // over the pause overlay and every popup
    static constexpr int TAG_TITLE = 1, TAG_DETAIL = 2, TAG_YES = 3, TAG_NO = 4;

    struct Question {
        std::string title;   // "LEAVE THE MATCH?"
        std::string detail;  // what it costs or means; may be empty
        std::string yes = "YES", no = "NO";
    };

    // Asks `question` over `parent` (the running scene when null). `onYes` runs once the card has
    // gone; no only closes it. Null when a question is already up there.
    static ConfirmDialog* ask(const Question& question, std::function<void()> onYes,
                              eng::Node* parent = nullptr);
    // Before paying `price` coins for `what` ("this striker", "the junior cup"): says the price
    // and the balance, and pays (`pay`) on yes. With too few coins it says how many are missing
    // and offers the coin shop (`openShop`) instead.
    static ConfirmDialog* askToPay(const std::string& what, int price, std::function<void()> pay,
                                   std::function<void()> openShop);
    // The question up on the running scene, or null.
    static ConfirmDialog* current();

    const Question& getQuestion() const { return m_question; }
    // As pressing yes or no: hidden at once, removed a moment later, then `onYes` for a yes.
    void answer(bool yes);

  private:
    friend ScreenLayer;
    ConfirmDialog() = default;
    using eng::Layer::init;  // kept visible beside the one below
    bool init(const Question& question, std::function<void()> onYes);
    Question m_question;
    std::function<void()> m_onYes;  // the busy flag is set once it is answered
};
