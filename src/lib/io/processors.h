#pragma once

// Whether a second thread can run beside the calling one: a process held to one processor
// (by its affinity, or a machine of one) gains nothing from a second thread and pays for the
// switches between the two. UPTREE_THREADS=1 in the environment holds every program to one
// thread as if it had one processor, so that the work done on the calling thread alone can be
// tested on any machine.

namespace uptree {

// Asked of the system and the environment once, at the first call.
bool secondProcessorAvailable();

}  // namespace uptree
