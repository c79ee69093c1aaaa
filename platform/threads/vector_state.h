#pragma once
// The calling thread's vector registers. The programs are built for the
// x86-64 baseline (legacy SSE encoding) while the C library's maths functions
// and whatever the front end links may run AVX code; a thread left with the
// upper halves of the registers in use pays for every switch between the two
// encodings, at every call into sin or cos. Work that calls them per record
// clears that state first.
namespace threads {

// Clears the upper halves of the calling thread's vector registers where the
// processor has them (AVX, looked up once at run time); elsewhere does nothing.
// Leaves every value the caller keeps as it was.
void clearUpperVectorState();

}  // namespace threads
