// A sound module whose factory makes no output, as a broken build of the module could.
extern "C" __attribute__((visibility("default"))) void *gravicchio_make_sound_output()
{
    return nullptr;
}
