// Mesa's software rasteriser keeps compiled shaders and per-thread state for the life of the
// process; a leak check run (CASARIX_SANITIZE) should not count them against the tests.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libOSMesa.so\n"
         "leak:libLLVM\n"
         "leak:libglapi.so\n";
}
