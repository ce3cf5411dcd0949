/*
 * Registry of the loaded windows. A window is added on load and removed by address, and
 * FindWindowPeer returns the first one with a matching id, in load order.
 */
#include <algorithm>
#include <vector>

#include "app/control_peer.h"

namespace chatmock {
namespace {

std::vector<WindowPeer*>& LoadedWindows() {
  static std::vector<WindowPeer*> windows;
  return windows;
}

}  // namespace

void AddLoadedWindow(WindowPeer& window) { LoadedWindows().push_back(&window); }

void RemoveLoadedWindow(const WindowPeer& window) {
  // Removes every entry with this address, so one removal undoes repeated additions.
  std::erase(LoadedWindows(), &window);
}

WindowPeer* FindWindowPeer(std::uint32_t windowId) {
  const auto& windows = LoadedWindows();
  const auto it = std::find_if(windows.begin(), windows.end(),
                               [windowId](const WindowPeer* w) { return w->Id() == windowId; });
  return it == windows.end() ? nullptr : *it;
}

}  // namespace chatmock
