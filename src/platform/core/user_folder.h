#pragma once
// The user's own folders by the XDG rules: the variable's folder when it is an absolute path, else
// the given folder under the home directory.
#include <string>

namespace ls {

/// `<$xdgVariable>/laststorey`, or `<home>/<underHome>/laststorey`; empty when no home is known.
std::string UserFolder(const char* xdgVariable, const char* underHome);

}  // namespace ls
