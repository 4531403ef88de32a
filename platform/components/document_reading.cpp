/*
 * Cuts the excerpt between two markers out of a document's markup.
 */
#include "platform/components/document_reading.h"

namespace divozar {

std::string MarkupBetween(const std::string& markup, const std::string& open, const std::string& close) {
  std::string::size_type begin = markup.find(open);
  // Example: "a<b>x</b>" with "<b>" and "</b>" gives begin 4, end 5, result "x".
  begin = begin == std::string::npos ? 0 : begin + open.size();
  const std::string::size_type end = markup.find(close, begin);
  return markup.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace divozar
