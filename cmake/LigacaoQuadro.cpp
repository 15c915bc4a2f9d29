// Never run: the program only links every object of a builder library against
// the libraries it names (lc101_quadro_library in LC101.cmake), so a builder
// that reaches the data module or a window fails the build.
int main() { return 0; }
