#pragma once
// Which of the three texts the information line shows.
#include <string>

namespace divozar {

// The hover text when there is one, else the status text, else the service's
// information line. Only a text without any characters counts as empty.
std::string ChooseInfoText(const std::string& hovertext, const std::string& statustext, const std::string& infoline);

}  // namespace divozar
