// Carries the precompiled headers that the tests of one kind share (see CMakeLists.txt);
// it is built but never run.
int main()
{
    return 0;
}
