#pragma once
// Storing a meeting's seating charts, as functions of plain records.
#include "common/database/database.h"

#include <vector>

// A seat the open chart shows: the delegate's id as the cell's face holds
// it (a whole number) and the seat's label.
struct ChartSeat {
    Text delegate, label;
};

enum class ChartStored { Stored, ChangedElsewhere, Failed };

// Stores chart `chart` of `meeting`, kept in slot `slot` (1 to 5), with its
// document and the seats it shows, as one unit: every seat of the slot is
// freed, then each delegate of the meeting shown takes his seat (a seat
// whose delegate is no whole number is none). `opened` is the document as
// it was stored when the desk opened the chart: when the stored one is no
// longer that (another desk saved or deleted the chart since), nothing is
// written (ChangedElsewhere). Failed when the unit is not kept: a refused
// seat leaves every stored seat as it was.
ChartStored storeSeatingChart(ExternalDatabase& database, int meeting, int chart, int slot, const Bytes& opened,
                              const Bytes& document, const std::vector<ChartSeat>& seats);

// Stores a new chart of `meeting` in slot `slot` with `document`, and the
// meeting's name `name` for it, as one unit; no delegate keeps a seat in
// the slot. False when the unit is not kept or the slot holds a chart.
bool storeNewChart(ExternalDatabase& database, int meeting, int slot, const Text& name, const Bytes& document);

// Deletes chart `chart` of `meeting` from slot `slot` (0: none, as for an
// empty slot) as one unit. Once the slot holds no chart, no delegate keeps
// a seat in it and the meeting no name for it; a chart another desk put in
// the slot meanwhile keeps both. False when the unit is not kept.
bool deleteSeatingChart(ExternalDatabase& database, int meeting, int chart, int slot);
