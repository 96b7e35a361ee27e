// Placeholder entry until the real start-up exists.
int main() { return 0; }
