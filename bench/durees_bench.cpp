// The program's own work, without the system calls around it: reading
// numbers, and composing result lines.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "conversions.hpp"
#include "lecture.hpp"
#include "sortie.hpp"

namespace {

void lectureDeNombres(benchmark::State& etat)
{
    std::string texte;
    for (long i = 0; i < 10000; ++i)
        texte += std::to_string(i * 7919 - 5000000) + (i % 8 != 0 ? " " : "\n");
    for (auto _ : etat) {
        std::FILE* f = fmemopen(texte.data(), texte.size(), "r");
        Quantite q = 0;
        long n = 0;
        while (lireNombre(f, q))
            ++n;
        benchmark::DoNotOptimize(n);
        std::fclose(f);
    }
    etat.SetBytesProcessed(etat.iterations() * static_cast<long>(texte.size()));
}
BENCHMARK(lectureDeNombres);

// Lines go to a buffer in memory, rewound at each line, so that only their
// composition is measured.
template <typename Conversion>
void ligne(benchmark::State& etat, Conversion conversion)
{
    static char tampon[256];
    std::FILE* const memoire = fmemopen(tampon, sizeof tampon, "w");
    ecrireDans(memoire);
    Quantite x = -2147483647;
    for (auto _ : etat) {
        std::rewind(memoire);
        conversion(x);
        x += 104729;
    }
    ecrireDans(stdout);
    std::fclose(memoire);
    etat.SetItemsProcessed(etat.iterations());
}
BENCHMARK_CAPTURE(ligne, secondeAutres, [](Quantite x) { secondeAutres(x); });
BENCHMARK_CAPTURE(ligne, hmjEnSeconde, [](Quantite x) { hmjEnSeconde(x, x, x, x); });
BENCHMARK_CAPTURE(ligne, minutesAutres, [](Quantite x) { minutesAutres(x); });
BENCHMARK_CAPTURE(ligne, hmjEnMinutes, [](Quantite x) { hmjEnMinutes(x, x, x); });

}  // namespace

BENCHMARK_MAIN();
