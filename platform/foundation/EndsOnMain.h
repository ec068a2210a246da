#pragma once

#include "foundation/RunLoop.h"

#include <memory>

namespace foundation {

// Owns `object`, a main-loop object that other threads may hold for a moment (a link thread handing
// it what it received): whichever holder lets go last, the object ends on the main loop, at once
// when that is the main loop, else on its next pass. Where no main loop is set, as the program
// ends, it ends where it was let go.
template <class T>
std::shared_ptr<T> endsOnMain(T* object)
{
    return std::shared_ptr<T>(object, [](T* ending) {
        if (RunLoop::isMainCurrent() || !RunLoop::hasMain()) {
            delete ending;
            return;
        }
        // Held as void: an owner of the type itself would take over the object's weak self-reference.
        void* const untyped = ending;
        RunLoop::postToMain(
            [owned = std::shared_ptr<void>(untyped, [](void* pointer) { delete static_cast<T*>(pointer); })] {});
    });
}

} // namespace foundation
