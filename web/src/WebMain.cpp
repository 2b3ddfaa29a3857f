// The game's start in a web page: the page's address stands in for the command line
// (UrlOptions.h), the data folder is the page's IndexedDB store mounted at /data (page-glue.js), and
// then the desktop program's own Run plays, its frames turned by the browser
// (engine/render/MainLoop.h). What only a page needs happens here, between frames: stopping after
// the days the address asked for, and saying on the console what the store holds when the game
// starts (so a reload can be seen to keep the savings). The page tells the game when it is hidden
// (another tab, another app on a phone) or covered (a phone held upright), which the game treats as
// losing focus: it saves, and a day pauses.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameTiming.h"
#include "app/Program.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Application.h"
#include "engine/render/MainLoop.h"
#include "game/saves/SaveSlot.h"
#include "web/src/UrlOptions.h"

namespace {

constexpr int kEndOfDayScene = 4;

// Counts the days that end and stops after `days` of them. A day has ended, and is booked and saved,
// once the end-of-day screen has run its first frame (it opens between two frames, and books the
// day as it starts).
void StopAfterDays(int days) {
  struct Count {
    int ended = 0;
    int framesShown = 0;  // of the end-of-day screen, so far
  };
  auto count = std::make_shared<Count>();
  engine::AddBetweenFramesWork([count, days] {
    const bool endScreen = engine::SceneManager::ActiveSceneIndex() == kEndOfDayScene;
    count->framesShown = endScreen ? count->framesShown + 1 : 0;
    // The first look finds it just opened; the second, after its first frame.
    if (count->framesShown == 2) ++count->ended;
    if (count->ended < days) return true;
    std::fprintf(stderr, "catcafe: %d day%s played, as the page asked; the game stops here\n", count->ended,
                 count->ended == 1 ? "" : "s");
    engine::Application::Quit();
    return false;
  });
}

// After the first frame: how long the page took to show it, from the moment it was opened (the
// program's own line counts from the start of the game's code, after the download).
void ReportFirstFrame() {
  engine::AddBetweenFramesWork([] {
    std::fprintf(stderr, "catcafe: first frame shown %.0f ms after the page opened\n", emscripten_get_now());
    return false;
  });
}

// After the first frame, when the stored settings are open: the slot's day and savings.
void ReportStoredProgress() {
  engine::AddBetweenFramesWork([] {
    const cafe::SaveSlot saved = cafe::SaveSlot::Current();
    std::fprintf(stderr, "catcafe: stored progress: slot %d, day %d, savings %d\n", saved.Number(), saved.Day(),
                 saved.Savings());
    return false;
  });
}

}  // namespace

// The page is hidden or covered (true), or shown again (false).
extern "C" EMSCRIPTEN_KEEPALIVE void catcafe_page_hidden(int hidden) {
  engine::Application::SetFocus(!hidden);
}

// The game's own clock (scaled seconds: it stands still while a day is paused), for the page's test.
extern "C" EMSCRIPTEN_KEEPALIVE double catcafe_game_time() {
  return engine::Time::time;
}

int main(int argc, char** argv) {
  cafe::app::MarkProcessStart();  // the page's timing counts from here
  std::vector<std::string> refused;
  cafe::web::PageOptions page = cafe::web::ReadUrlOptions(argc > 1 ? argv[1] : "", &refused);
  for (const std::string& line : refused) std::fprintf(stderr, "%s; the game starts without it\n", line.c_str());
  page.program.dataDir = "/data";
  if (page.trace) page.program.trace = "/dev/stdout";  // each line a console message
  if (page.days > 0) StopAfterDays(page.days);
  if (page.program.timing) ReportFirstFrame();
  ReportStoredProgress();
  // Run hands the frames to the browser and does not come back, unless the game could not start.
  const int status = cafe::app::Run(page.program);
  std::fprintf(stderr, "catcafe: the game could not start (status %d)\n", status);
  EM_ASM({ if (Module.onGameStopped) Module.onGameStopped($0); }, status);
  return status;
}
