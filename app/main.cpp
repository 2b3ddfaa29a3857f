// The catcafe program: reads the command line, and either writes the art or sound sheet or plays.
#include <cstdio>

#include "app/BalanceProgram.h"
#include "app/FrameTiming.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/Startup.h"
#include "game/art/Art.h"
#include "game/sounds/Sounds.h"

int main(int argc, char** argv) {
  cafe::app::MarkProcessStart();  // --timing counts from here
  cafe::app::PrepareProcess();
  cafe::app::Options options;
  if (auto status = cafe::app::ParseOptions(argc, argv, options)) return *status;
  if (!options.artSheet.empty()) return cafe::Art::WriteArtSheet(options.artSheet) ? 0 : 1;
  if (!options.soundSheet.empty()) return cafe::Sounds::WriteSoundSheet(options.soundSheet) ? 0 : 1;
  if (options.balance) return cafe::app::RunBalanceProgram(options);
  return cafe::app::Run(options);
}
