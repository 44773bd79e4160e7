// An id of the built-in bundle that a replacement bundle may name without a copy of this file.
#define kSharedCommand 42
