/* The yardstick of the command-line benchmark: one conversion from the
 * arguments, the same result line as `durees CHOIX NOMBRE...`, for
 * well-formed arguments in range and totals that do not wrap, and the text
 * of `durees --version`. It checks nothing. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char *argv[])
{
    if (argc == 2 && strcmp(argv[1], "--version") == 0) {
        fputs("durees " DUREES_VERSION "\nCopyright 2026 The durees developers. Logiciel libre sous licence MIT.\n",
              stdout);
        return 0;
    }
    int n[4] = {0, 0, 0, 0};
    for (int i = 2; i < argc && i < 6; i++)
        n[i - 2] = atoi(argv[i]);
    switch (argc > 1 ? atoi(argv[1]) : 0) {
    case 1:
        printf("%d secondes font %d jours, %d heures, %d minutes et %d secondes.\n", n[0], n[0] / 86400,
               n[0] % 86400 / 3600, n[0] % 3600 / 60, n[0] % 60);
        break;
    case 2:
        printf("Cela fait %d secondes.\n", n[0] + n[1] * 60 + n[2] * 3600 + n[3] * 86400);
        break;
    case 3:
        printf("%d minutes font %d jours, %d heures et %d minutes.\n", n[0], n[0] / 1440, n[0] % 1440 / 60,
               n[0] % 60);
        break;
    case 4:
        printf("Cela fait %d minutes.\n", n[0] + n[1] * 60 + n[2] * 1440);
        break;
    default:
        return 2;
    }
    return 0;
}
