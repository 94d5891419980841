/*
 * Exercises the showing and hiding of panels: first a plain BasePanel, whose first child is
 * switched either directly or by animator clips, then the message popup with its texts, buttons
 * and stored callback. Each test launches its game through LaunchWithAds, itself or in SetUp, and
 * moves time on with world frames. The popup tests share one wired popup and the journal, which is
 * emptied after the first frame so that it holds what the test itself causes.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "ui/BasePanel.h"
#include "ui/MessageCallBackPopupPanel.h"

namespace {

class PanelTest : public PanelFixture {};

// The content switches on at the end of "in" and off at the end of "out", each 0.5 s.
void AddSlowClips(StateAnimator& animator, GameObject& content) {
  // The flag changes in the clip's end callback, so a panel that uses these clips stays in its old
  // state for 0.5 s. The callback holds a reference, so the content must live as long as the
  // animator.
  animator.AddClip("in", {0.5, nullptr, nullptr, [&content] { content.SetActive(true); }});
  animator.AddClip("out", {0.5, nullptr, nullptr, [&content] { content.SetActive(false); }});
}

TEST_F(PanelTest, WithoutAnimatorTheFirstChildSwitchesAtOnce) {
  LaunchWithAds();
  BasePanel& panel = MakePanel<BasePanel>("Panel");
  // A second child, switched off beforehand, shows at the end that no call touched anything but
  // the first child.
  GameObject& second = scene().CreateObject("second", &panel.gameObject());
  second.SetActive(false);
  // Before its first frame the panel still finds its content.
  panel.Active();
  EXPECT_TRUE(panel.IsActive());
  world->Frame();
  EXPECT_EQ(panel.panelObj, &Content(panel));
  EXPECT_EQ(panel.anim, nullptr);
  panel.Deactive();
  EXPECT_FALSE(panel.IsActive());
  panel.ActiveImediately();
  EXPECT_TRUE(panel.IsActive());
  panel.DeactiveImediately();
  EXPECT_FALSE(panel.IsActive());
  EXPECT_FALSE(second.activeSelf());
}

TEST_F(PanelTest, IsActiveFollowsTheContentsOwnFlag) {
  LaunchWithAds();
  BasePanel& panel = MakePanel<BasePanel>("Panel");
  world->Frame();
  panel.Active();
  // Switching off the panel's own object leaves the child's activeSelf flag alone, and that flag
  // is what IsActive reports.
  panel.gameObject().SetActive(false);
  EXPECT_TRUE(panel.IsActive());
}

TEST_F(PanelTest, WithAnimatorTheClipsSwitchTheContent) {
  LaunchWithAds();
  BasePanel& panel = MakePanel<BasePanel>("Panel");
  AddSlowClips(panel.gameObject().AddComponent<StateAnimator>(), Content(panel));
  world->Frame();
  ASSERT_NE(panel.anim, nullptr);

  panel.Active();
  EXPECT_FALSE(panel.IsActive());
  // 0.4 s is short of the clip's 0.5 s, and the next 0.2 s brings the total to 0.6 s, past its
  // end.
  world->Run(0.4);
  EXPECT_FALSE(panel.IsActive());
  world->Run(0.2);
  EXPECT_TRUE(panel.IsActive());

  panel.Deactive();
  EXPECT_TRUE(panel.IsActive());
  world->Run(0.6);
  EXPECT_FALSE(panel.IsActive());
}

TEST_F(PanelTest, AClipThatCannotPlayFallsBackToSwitching) {
  LaunchWithAds();
  BasePanel& panel = MakePanel<BasePanel>("Panel");
  AddSlowClips(panel.gameObject().AddComponent<StateAnimator>(), Content(panel));
  world->Frame();
  // No "in1" / "out1" clips on this animator.
  panel.ActiveImediately();
  EXPECT_TRUE(panel.IsActive());
  panel.DeactiveImediately();
  EXPECT_FALSE(panel.IsActive());
}

class MessagePopupTest : public PanelFixture {
 public:
  void SetUp() override {
    LaunchWithAds();
    popup = &MakePanel<MessageCallBackPopupPanel>("Message");
    popup->questionText = &Label(*popup, "question");
    popup->titleText = &Label(*popup, "title");
    popup->YNObject = &Child(*popup, "yes no");
    popup->MObject = &Child(*popup, "ok");
    // The first frame runs before the journal is cleared, so entries from the launch cannot pass
    // for the effect of a button.
    world->Frame();
    journal.clear();
  }
  bool ShowsOkOnly() const { return popup->MObject->activeSelf() && !popup->YNObject->activeSelf(); }

  MessageCallBackPopupPanel* popup = nullptr;
};

TEST_F(MessagePopupTest, IsTheSoleInstance) { EXPECT_EQ(MessageCallBackPopupPanel::INSTACNE, popup); }

TEST_F(MessagePopupTest, OkWithACallbackRunsIt) {
  std::vector<bool> answers;
  popup->Active(std::string("MESSAGE"), std::string("You got 3 drills!"), [&](bool yes) { answers.push_back(yes); },
                false);
  EXPECT_TRUE(popup->IsActive());
  EXPECT_TRUE(ShowsOkOnly());
  EXPECT_EQ(popup->titleText->text, "MESSAGE");
  EXPECT_EQ(popup->questionText->text, "You got 3 drills!");
  popup->ButtonYes();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(popup->IsActive());
}

TEST_F(MessagePopupTest, FormsWithoutACallbackClearTheOneBefore) {
  int calls = 0;
  popup->Active(std::string("Sure?"), [&](bool) { ++calls; }, true);
  EXPECT_FALSE(ShowsOkOnly());
  EXPECT_EQ(popup->titleText->text, "");

  // Puts a stray title in place, so the empty title expected below proves that the one-text form
  // clears it.
  popup->titleText->SetText("KEPT");
  popup->Active(std::string("Plain question"));
  EXPECT_TRUE(ShowsOkOnly());
  EXPECT_EQ(popup->titleText->text, "");
  popup->ButtonYes();
  popup->Active(std::string("TITLE"), std::string("Two texts"));
  popup->ButtonNo();
  // The form without arguments shows the popup with the texts of the call before, hence "TITLE"
  // and "Two texts" at the end.
  popup->Active();
  popup->ButtonYes();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(popup->questionText->text, "Two texts");
  EXPECT_EQ(popup->titleText->text, "TITLE");
}

TEST_F(MessagePopupTest, AMissingQuestionKeepsTheTextBefore) {
  popup->Active(std::string("First"));
  popup->Active(std::string("TITLE"), std::nullopt, nullptr, true);
  EXPECT_EQ(popup->questionText->text, "First");
  EXPECT_EQ(popup->titleText->text, "TITLE");
}

TEST_F(MessagePopupTest, AnsweringHidesAndClicksBeforeTheCallbackWhichMayReopen) {
  std::vector<std::string> seen;
  // Records, from inside the callback, whether the popup is still shown and what was journalled
  // last; this fixes the order hide, click sound, callback.
  popup->Active(std::string("Again?"), [&](bool yes) {
    seen.push_back(std::string(yes ? "yes" : "no") + (popup->IsActive() ? " while shown" : " after hiding") +
                   (journal.empty() ? "" : " after " + journal.back()));
    // Reopening here replaces the callback that is running. If hiding came after the callback, it
    // would close the popup that was just reopened.
    if (!yes) popup->Active(std::string("Reopened"), [&](bool) { seen.push_back("second"); }, false);
  }, true);
  popup->ButtonNo();
  EXPECT_EQ(seen, std::vector<std::string>{"no after hiding after sound.Play_ButtonClick"});
  EXPECT_TRUE(popup->IsActive());
  EXPECT_TRUE(ShowsOkOnly());
  EXPECT_EQ(popup->questionText->text, "Reopened");
  popup->ButtonYes();
  EXPECT_EQ(seen.back(), "second");
  // Answering does not clear the callback.
  popup->ButtonYes();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "second"), 2);
}

}  // namespace
