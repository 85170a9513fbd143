#include "desk/seating_charts.h"

ChartStored storeSeatingChart(ExternalDatabase& database, int meeting, int chart, int slot, const Bytes& opened,
                              const Bytes& document, const std::vector<ChartSeat>& seats)
{
    const Text k = toText(slot), m = toText(meeting);
    // The unit holds the write lock from here: no desk stores this chart
    // between the comparison and the writes.
    Transaction unit(database);
    const int rs = querySql(database, "select * from 自制模板 where 模板id=" + toText(chart) + " and 会议编号=" + m
                                          + " and 表格次序=" + k);
    recordMoveFirst(rs);
    const bool same = !recordSetAtEnd(rs) && readField(rs, "模板").bytes() == opened;
    closeRecordSet(rs);
    if (rs == 0)
        return ChartStored::Failed;
    if (!same)
        return ChartStored::ChangedElsewhere;
    execSql(database, "update 自制模板 set 模板=?  where 模板id=" + toText(chart), document);
    execSql(database, "update 代表信息 set 表" + k + "='0'   where  会议编号=" + m);
    for (const ChartSeat& seat : seats)
        if (isWholeNumberText(seat.delegate))
            execSql(database, "update 代表信息 set 表" + k + "='" + sqlText(seat.label) + "'   where  代表id="
                                  + seat.delegate + " and 会议编号=" + m);
    return unit.commit() ? ChartStored::Stored : ChartStored::Failed;
}

namespace {

// The condition that slot `k` of meeting `m` holds no chart.
Text slotIsFree(const Text& m, const Text& k)
{
    return "not exists (select 1 from 自制模板 where 会议编号=" + m + " and 表格次序=" + k + ")";
}

} // namespace

bool storeNewChart(ExternalDatabase& database, int meeting, int slot, const Text& name, const Bytes& document)
{
    const Text k = toText(slot), m = toText(meeting);
    Transaction unit(database);
    // Seats left in a free slot (by an earlier version) belong to no chart:
    // the new chart starts with every delegate to seat.
    execSql(database, "update 代表信息 set 表" + k + "='0'   where  会议编号=" + m + " and " + slotIsFree(m, k));
    // Another desk may have taken the slot since this one listed it free.
    execSql(database, "insert into 自制模板  (表格次序,模板名称,会议编号,模板) select " + k + ",'" + sqlText(name) + "',"
                          + m + ",? where " + slotIsFree(m, k),
            document);
    if (changedRowCount(database) != 1)
        return false;
    execSql(database, "update 会议信息 set 表" + k + "='" + sqlText(name) + "'  where 会议编号=" + m);
    return unit.commit();
}

bool deleteSeatingChart(ExternalDatabase& database, int meeting, int chart, int slot)
{
    const Text k = toText(slot), m = toText(meeting);
    Transaction unit(database);
    execSql(database, "delete from 自制模板 where 模板id=" + toText(chart) + " and 会议编号=" + m);
    execSql(database, "update 代表信息 set 表" + k + "='0'   where  会议编号=" + m + " and " + slotIsFree(m, k));
    execSql(database, "update 会议信息 set 表" + k + "='0'   where  会议编号=" + m + " and " + slotIsFree(m, k));
    return unit.commit();
}
