/*
 * Registers the gradient stop class and clones stops by value.
 */
#include "render/color/VoColorPos.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoColorPos)

VoColorPos* VoColorPos::Clone() const {
    return new VoColorPos(Color.Get(), Pos.Get());
}
