// A module of the tests' own, loaded through AppModules like the application's.

extern "C" __attribute__((visibility("default"))) int kq_probe_module_answer() { return 42; }
