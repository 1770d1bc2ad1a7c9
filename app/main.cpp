// brightpath: the game's executable (window or headless; `--help` lists the options).
#include <cstdio>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions({argv + 1, argv + argc}, options, &error)) {
    std::fprintf(stderr, "brightpath: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  return app::Run(options);
}
