/*
 * Builds the filter strings that the Qt and Windows file dialogs take from one FileFilter.
 */
#include "app/file_filter.h"

namespace chatmock {

// An empty pattern list gives an empty string, so the label becomes "name ()".
std::string JoinedPatterns(const FileFilter& filter, char separator) {
  std::string joined;
  for (const char* pattern : filter.patterns) {
    if (!joined.empty()) joined.push_back(separator);
    joined.append(pattern);
  }
  return joined;
}

std::string FilterLabel(const FileFilter& filter, char separator) {
  std::string label(filter.name);
  label.append(" (").append(JoinedPatterns(filter, separator)).append(")");
  return label;
}

}  // namespace chatmock
