/*
 * Writes a group's membership as one Transaction. The group's row is checked first. Each ticked
 * delegate is then moved in only from group 0 or from this group, and each unticked one is cleared
 * only while still in this group.
 */
#include "desk/group_members.h"

GroupMembersStored storeGroupMembers(ExternalDatabase& database, int group, const std::vector<GroupMember>& members)
{
    const Text g = toText(group);
    GroupMembersStored result;
    Transaction unit(database);
    const int found = querySql(database, "select 分组id from 会议分组 where 分组id=" + g);
    result.groupGone = found != 0 && recordSetAtEnd(found);
    closeRecordSet(found);
    // A failed query (0) returns with stored and groupGone both false, and the caller reports that
    // as a failed save.
    if (found == 0 || result.groupGone)
        return result;
    for (const GroupMember& m : members) {
        const Text id = toText(m.delegate);
        if (!m.member) {
            execSql(database, "update 代表信息 set 分组编号=0  where  代表id=" + id + " and 分组编号=" + g);
            continue;
        }
        // A ticked delegate whose update changed no row, but who still has a row, sits in another
        // group. A failed update is not reported here.
        if (execSql(database, "update 代表信息 set 分组编号=" + g + "  where  代表id=" + id
                                  + " and 分组编号 in (0," + g + ")")
            && changedRowCount(database) == 0) {
            int rs = querySql(database, "select 分组编号 from 代表信息 where 代表id=" + id);
            if (rs != 0 && !recordSetAtEnd(rs))
                result.groupedElsewhere.push_back(m.delegate);
            closeRecordSet(rs);
        }
    }
    result.stored = unit.commit();
    if (!result.stored)
        result.groupedElsewhere.clear();
    return result;
}
