#include "platform/resources/Resources.h"

// The window layer's tests run without any program resources.
const ProgramResources programResources = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr};
