/*
 * Ends the program when a kind's table lists a property index that no accessor serves.
 */
#include "app/property_accessor.h"

#include <string>

#include "app/fatal_error.h"

namespace chatmock {

void NoAccessorFor(const ControlDef& def, PropertyIndex index) {
  FatalError(std::string("the control kind ") + ControlKindName(def.kind) + " has no property " +
             std::to_string(index) + " that can be accessed");
}

}  // namespace chatmock
