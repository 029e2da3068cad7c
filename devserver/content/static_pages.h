#pragma once

#include <string>

namespace devserver {

// The web pages the program links to, served under "/static/".
std::string termsPage();
std::string privacyPage();
// Shows the invitation code given as "?code=" and how to get the program.
std::string invitePage();
// Where the upgrade offer of a desktop or iOS client points.
std::string downloadPage();

} // namespace devserver
