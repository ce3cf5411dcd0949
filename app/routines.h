#pragma once
// The program's routines that the definition's bindings name, as the
// program hands them to the shell, which binds them at start-up.

#include <span>

#include "app/definition.h"
#include "app/dispatch.h"

namespace chatmock {

struct BoundRoutine {
  HandlerId id;
  EventHandler routine;
};

// Binds each of the definition's event bindings to its routine; a binding
// whose routine is missing is a fault of the program: it ends the program.
void BindDefinitionHandlers(std::span<const BoundRoutine> routines);

}  // namespace chatmock
