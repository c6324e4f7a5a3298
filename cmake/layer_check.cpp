// A program that holds every object of one layer of the translator and
// links against the layers below it only: it links when no code of the
// layer calls a layer above.
int main() { return 0; }
