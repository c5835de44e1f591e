/*
 * Gives the header's extern string its single definition and storage.
 */
#include "factors/selectedrank.h"

QString SelectedRank;
