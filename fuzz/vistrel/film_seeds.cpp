// Writes the film fuzzer's seeds into the directory given: two tiny AVI films of the kind the
// game plays, with sound and without.
#include "test_films.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: film_seeds DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::string error;
    const std::vector<test_films::Colour> colours(test_films::kTenColours.begin(),
                                                  test_films::kTenColours.begin() + 3);
    if (!test_films::WriteSolidFilm(dir + "/sound.avi", 32, 24, colours, 15, error) ||
        !test_films::WriteSolidFilm(dir + "/silent.avi", 48, 16, colours, 10, error, true)) {
        std::fprintf(stderr, "film_seeds: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
