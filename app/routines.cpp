/*
 * Looks up each of the definition's bindings among the routines by handler id.
 */
#include "app/routines.h"

#include <algorithm>

#include "app/fatal_error.h"

namespace chatmock {

void BindDefinitionHandlers(std::span<const BoundRoutine> routines) {
  for (const EventBinding& binding : MainWindowBindings()) {
    // This is a linear search in which the first routine with the id wins; a missing one is fatal
    // before any later binding.
    const auto routine = std::find_if(routines.begin(), routines.end(),
                                      [&](const BoundRoutine& r) { return r.id == binding.handler; });
    if (routine == routines.end()) FatalError("the window definition names a routine the program lacks");
    BindHandler(binding.control, binding.event, routine->routine);
  }
}

}  // namespace chatmock
