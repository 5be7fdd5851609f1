#pragma once

// Whether a second thread can run beside the calling one: a process held to one processor
// (by its affinity, or a machine of one) gains nothing from a second thread and pays for the
// switches between the two.

namespace uptree {

// Asked of the system once, at the first call.
bool secondProcessorAvailable();

}  // namespace uptree
