#pragma once
// The checkout whose files the tests and benchmarks read. It is defined in one source file the build
// generates rather than on every compile command, so that no compile command holds the checkout's path
// and the compiler cache serves a clone in any folder. The build includes this header in every test and
// benchmark source.
extern const char* const orvelle_source_root;
#define ORVELLE_SOURCE_ROOT (orvelle_source_root)
