/* The menu's four lines, as a person reads them: the tests' own copy, never
 * taken from the program's sources, so that a changed text fails. Shared by
 * the dialogue fuzz target and the benchmark's C yardstick; the transcripts
 * (transcript.sh) and the terminal test keep theirs. */
#ifndef DUREES_TESTS_MENU_H
#define DUREES_TESTS_MENU_H

#define MENU_1 "Si vous voulez transformer des secondes, tapez 1"
#define MENU_2 "Si vous voulez tranformer des heure, minutes,... en secondes, tapez 2"
#define MENU_3 "Si vous voulez tranformer des minutes,tapez 3"
#define MENU_4 "Si vous voulez tranformer des jours, heure, minutes, en minutes, tapez 4"

#endif
