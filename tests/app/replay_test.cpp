/*
 * Tests replay scripts in two stages: ParseReplay turns text into commands or names the first bad
 * line, and ReplayRunner plays the commands on an engine stepped by RunHeadless. The fixture
 * builds a small menu, and its Play helper takes a script through both stages. Hooks stand in for
 * the view manager and the renderer, so neither is needed here. Most failures are checked by their
 * text, which starts with the file name and line.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/replay.h"
#include "platform/core/engine.h"
#include "platform/core/game_commands.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "support/game_harness.h"

using namespace rr;

namespace {

// A menu with a button that opens a panel one second after a tap, and a title text.
struct ReplayFixture : ::testing::Test {
  GameHarness h;
  int clicks = 0;
  std::vector<std::string> shots;
  bool viewOpen = false;

  void SetUp() override {
    Node* canvas = h.Root()->CreateChild("Menu");
    canvas->AddComponent<Canvas>();
    canvas->SetSizeDelta({1080, 1920});
    Node* btn = canvas->CreateChild("btnStart");
    btn->SetSizeDelta({300, 120});
    btn->AddComponent<Image>();
    Node* panel = canvas->CreateChild("panel");
    panel->SetSizeDelta({1080, 1920});
    panel->AddComponent<Image>();
    panel->SetActive(false);
    // The click is counted at once, but the panel opens a second later in engine time, which gives
    // waitfor something to wait for.
    btn->AddComponent<Button>()->onClick.AddListener([this, panel] {
      ++clicks;
      h.GetEngine().GetScheduler().Delay({}, 1.0, [panel] { panel->SetActive(true); });
    });
    Node* title = canvas->CreateChild("title");
    title->AddComponent<Text>()->text = "Runway Rivals";
  }

  // The hooks point back to the fixture: a test opens "MapView" by setting viewOpen, and
  // screenshots are only noted by name in shots.
  ReplayHooks Hooks() {
    ReplayHooks hooks;
    hooks.viewOpen = [this](std::string_view name) { return viewOpen && name == "MapView"; };
    hooks.screenshot = [this](const std::string& file, std::string*) {
      shots.push_back(file);
      return true;
    };
    return hooks;
  }

  // Plays the text as "t.replay"; returns the exit code and leaves the error in *error.
  int Play(const std::string& text, ReplayHooks hooks, std::string* error) {
    // A script that does not parse gives -1, which no script can return itself, since quit accepts
    // 0 to 255.
    std::optional<ReplayScript> script = ParseReplay(text, "t.replay", error);
    if (!script) return -1;
    ReplayRunner runner(std::move(*script), std::move(hooks));
    // No frame limit is given, so the script has to end the run itself, by finishing, failing or
    // quitting.
    int code = RunHeadless(h.GetEngine(), std::nullopt, &runner);
    *error = runner.Error();
    return code;
  }
};

using Replay = ReplayFixture;

}  // namespace

TEST_F(Replay, PlaysEveryCommand) {
  // The view opens only after half a second, so waitview has to wait instead of succeeding at
  // once.
  h.GetEngine().GetScheduler().Delay({}, 0.5, [this] { viewOpen = true; });
  std::string error;
  // The text for check may be quoted or bare. The last tap names a node that does not exist; the
  // run ends with 3 and not with a failure because nothing after quit is played.
  int code = Play(
      "# the start of a session\n"
      "\n"
      "waitview MapView 2\n"
      "check Menu/title Runway Rivals\n"
      "check Menu/title \"Runway Rivals\"\n"
      "tap Menu/btnStart\n"
      "waitfor Menu/panel 3\n"
      "wait 0.5\n"
      "screenshot shots/after.png\n"
      "quit 3\n"
      "tap Menu/never\n",
      Hooks(), &error);
  EXPECT_EQ(code, 3) << error;
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(h.Find("Menu/panel")->ActiveInHierarchy());
  EXPECT_EQ(shots, std::vector<std::string>{"shots/after.png"});
  // The panel opens 1 s after the tap and the wait adds half a second.
  EXPECT_NEAR(h.GetEngine().GetTime().unscaledTime, 0.5 + 1.0 + 0.5, 3.0 / 60);
}

TEST_F(Replay, WaitPassesExactlyItsFrames) {
  std::string error;
  EXPECT_EQ(Play("wait 1\nwait 0.25\n", {}, &error), 0) << error;
  // At 60 frames per second, 1 s is 60 frames and 0.25 s is 15. The exact total shows that moving
  // from one command to the next costs no extra frame.
  EXPECT_EQ(h.GetEngine().GetTime().frameCount, 60 + 15);
}

TEST_F(Replay, AFailureStopsTheRunWithItsLine) {
  // This canvas sorts above the menu and its shade covers the whole screen. The shade starts
  // inactive, so it blocks nothing until the last part of the test turns it on.
  Node* blocker = h.Root()->CreateChild("Blocker");
  blocker->AddComponent<Canvas>()->sortingOrder = 10;
  blocker->SetSizeDelta({1080, 1920});
  Node* shade = blocker->CreateChild("shade");
  shade->SetSizeDelta({1080, 1920});
  shade->AddComponent<Image>();
  shade->SetActive(false);
  struct Case {
    std::string script;
    const char* error;
    // False plays the script with empty hooks, to reach the errors of a run that has no view
    // manager or renderer.
    bool withHooks = true;
  };
  const Case cases[] = {
      {"wait 0\ntap Menu/btnMissing\n", "t.replay:2: tap on Menu/btnMissing: no such node"},
      {"tap Menu/panel\n", "t.replay:1: tap on Menu/panel: not shown on the screen"},
      {"tap Blocker/shade\n", "t.replay:1: tap on Blocker/shade: not shown"},
      {"check Menu/title Runway\n", "t.replay:1: check Menu/title: the text is \"Runway Rivals\", expected \"Runway\""},
      {"check Menu/btnStart x\n", "t.replay:1: check Menu/btnStart: the node shows no text"},
      {"\n\nwaitfor Menu/panel 0.5\n", "t.replay:3: waitfor Menu/panel is there but not active within 0.5 s"},
      {"waitfor Menu/ghost 1\n", "t.replay:1: waitfor Menu/ghost did not appear within 1 s"},
      {"waitview MapView 0.2\n", "t.replay:1: waitview MapView: the view did not open within 0.2 s"},
      {"waitview MapView\n", "t.replay:1: waitview MapView: no view manager", false},
      {"screenshot a.png\n", "t.replay:1: screenshot a.png: this run has no renderer", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    LogCapture log;
    std::string error;
    EXPECT_EQ(Play(c.script, c.withHooks ? Hooks() : ReplayHooks{}, &error), kExitFailure);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The error must also be logged, and only once.
    EXPECT_EQ(log.Count(c.error, LogLevel::Error), 1);
  }
  // A tap the overlay takes is a failure too, and the button under it is not pressed.
  shade->SetActive(true);
  std::string error;
  EXPECT_EQ(Play("tap Menu/btnStart\n", Hooks(), &error), kExitFailure);
  // The tap goes to the button's centre, which is the middle of the 1080 by 1920 screen: (540,
  // 960).
  EXPECT_EQ(error, "t.replay:1: tap on Menu/btnStart at (540, 960) was taken by Blocker/shade");
  EXPECT_EQ(clicks, 0);
}

TEST(ReplayParse, NamesTheFirstBadLine) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"tap a\njump b\n", "s.replay:2: unknown command 'jump'"},
      {"tap\n", "s.replay:1: tap takes 1 argument"},
      {"tap a b\n", "s.replay:1: tap takes 1 argument"},
      {"wait soon\n", "s.replay:1: wait needs seconds, not 'soon'"},
      {"wait -1\n", "s.replay:1: wait needs seconds"},
      {"waitfor a 0\n", "s.replay:1: waitfor needs a time-out in seconds, not '0'"},
      {"waitview A 1 2\n", "s.replay:1: waitview takes 1 to 2 arguments"},
      {"check a\n", "s.replay:1: check needs a node path and the expected text"},
      {"check a \"open\n", "s.replay:1: a quote is not closed"},
      {"check a \"x\" y\n", "s.replay:1: check takes one quoted text"},
      {"quit 300\n", "s.replay:1: quit needs an exit code from 0 to 255, not '300'"},
      {"# fine\n  \n\tquit two\n", "s.replay:3: quit needs an exit code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, "s.replay", &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(ReplayParse, QuotedPathsAndTexts) {
  std::string error;
  // Covers a Windows line ending after a quoted path, spaces kept inside quotes, and \" standing
  // for a quote mark. An empty pair of quotes is a valid expected text, whereas leaving the text
  // out is an error.
  auto s = ParseReplay("tap \"Canvas/Button (1)\"\r\ncheck \"Canvas/Label (2)\" \"  say \\\"hi\\\"  \"\ncheck a \"\"\n",
                       "q.replay", &error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->commands.size(), 3u);
  EXPECT_EQ(s->commands[0].arg, "Canvas/Button (1)");
  EXPECT_EQ(s->commands[1].arg, "Canvas/Label (2)");
  EXPECT_EQ(s->commands[1].text, "  say \"hi\"  ");
  EXPECT_EQ(s->commands[2].text, "");
  EXPECT_EQ(s->commands[2].line, 3);
}

TEST_F(Replay, GameCommandsRunWithTheirArgumentsAndFailByName) {
  std::vector<std::string> seen;
  // The command registry outlives the test, so the command is registered once even if the test is
  // repeated in the same process. The registered function captures nothing and writes through
  // sink, which therefore has to be pointed at this run's vector before playing.
  static bool registered = false;
  static std::vector<std::string>* sink = nullptr;
  sink = &seen;
  if (!registered) {
    registered = true;
    GameCommands::Instance().Register("test.record", [](const std::vector<std::string>& args, std::string* error) {
      // The comma sets the message first and then returns false.
      if (args.empty()) return *error = "needs a word", false;
      sink->insert(sink->end(), args.begin(), args.end());
      return true;
    });
  }
  std::string error;
  EXPECT_EQ(Play("game test.record one \"two words\"\n", Hooks(), &error), kExitOk) << error;
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two words"}));

  LogCapture log;
  EXPECT_EQ(Play("wait 0\ngame test.record\n", Hooks(), &error), kExitFailure);
  EXPECT_EQ(error, "t.replay:2: game test.record: needs a word");
  // An unknown command name is refused while parsing, before anything is played; bad arguments, as
  // above, only show when the command runs.
  EXPECT_FALSE(ParseReplay("game no.such.command\n", "s.replay", &error));
  EXPECT_EQ(error, "s.replay:1: no game command 'no.such.command'");
}
