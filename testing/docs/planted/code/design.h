// A code file of the planted tree: the names the guides may speak of are here.
bool ReadDesignFile(const char* path);
int CurrentView3DProfile();
