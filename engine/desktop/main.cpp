// The desktop host is being written; this entry point only exists so the build has a program.
int main() { return 0; }
