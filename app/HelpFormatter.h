// How `catcafe --help` (and the manual page made from it) shows each option: its name and the name
// of its value (FILE, DIR, N, SECONDS...), or the choices it takes, with none of the option
// parser's own type labels, ranges and Needs/Excludes notes; the options' texts say those in words.
// It is the option parser's (CLI11's) formatter with that one part, the text after an option's
// names, made anew; the rest of the help page is laid out as the parser lays it out.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace cafe::app {

class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace cafe::app
