#include "runtime/extended_attributes.h"

namespace runtime {

// Files without ACLs or extended attributes have nothing of them to hand on.
bool KeepExtendedAttributes(int, int)
{
    return true;
}

} // namespace runtime
