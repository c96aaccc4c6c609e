#pragma once
// Marker component for editor tooling; carries no behaviour.

#include "engine/core/Behaviour.h"

namespace Ovek_Framework {
class Editor_Utility : public Behaviour {};
}  // namespace Ovek_Framework
