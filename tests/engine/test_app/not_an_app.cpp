// A loadable library without the application entries.
extern "C" __attribute__((visibility("default"))) int not_an_application() { return 0; }
