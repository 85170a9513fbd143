/*
 * Runs the start window: on creation it opens 外部数据库1 and shrinks to the login panel, and each
 * login checks the entered name and password against 密码信息. A matching account starts the two-step
 * credential change, opens the administration panel, or stores its meeting globally and hands over
 * to MainWindow. The credential change later updates the account whose id the last matching login
 * put in currentAccountId.
 */
#include "app/login_window.h"
#include "state/connection.h"
#include "state/globals.h"
#include "desk/main_window.h"

LoginWindow::LoginWindow() : Window("LoginWindow", {0, 0, 395, 648}, "")
{
    图片框1.setPicture(loadPicture("banner.png"));
    created = [this] { onLoginWindowCreated(); };
    登陆按钮.clicked = [this] { onLoginButtonClick(); };
    密码.keyChar = [this](int code) { onPasswordKeyChar(code); };
    wireAdministrationPanel();
}

void LoginWindow::openMeetingDatabase()
{
    if (openMeetingConnection(外部数据库1)) {
        // A busy database still lets the window open; writable_ stays false, so the next login
        // checks it again.
        databaseTakesWrites();
        return;
    }
    messageBox("无法打开数据库！", BoxOk, "");
    closeWindow(*this);
    exitProgram(0);
}

// A database the program can read but not write would take every login
// and then lose every change: it is refused as one that does not open. One
// that another program keeps busy is only told, and checked again at the
// next login.
bool LoginWindow::databaseTakesWrites()
{
    switch (databaseWriting(外部数据库1)) {
    case DatabaseWriting::Writable:
        writable_ = true;
        return true;
    case DatabaseWriting::Busy:
        messageBox("数据库正被另一个程序使用，请稍后再试！", BoxOk | IconInformation, "注意");
        return false;
    case DatabaseWriting::Refused:
        break;
    }
    messageBox("数据库无法写入！请检查 meeting.mdb 和程序目录的写入权限。", BoxOk | IconStop, "错误");
    closeWindow(*this);
    exitProgram(0);
}

void LoginWindow::onLoginWindowCreated()
{
    openMeetingDatabase();
    // 190 leaves the banner and 登录分组框 visible and cuts off 选择夹1, which starts at 170.
    setPanelHeight(190);
}

void LoginWindow::setPanelHeight(int height)
{
    setHeight(height);
    setPlacement(1);
}

void LoginWindow::onPasswordKeyChar(int code)
{
    // 13 is the carriage return that Enter sends.
    if (code == 13)
        onLoginButtonClick();
}

void LoginWindow::onLoginButtonClick()
{
    const Text n = 用户名.content(), p = 密码.content();
    if (n.empty() || p.empty()) {
        messageBox("请填入用户名和密码", BoxOk, "");
        return;
    }
    // Skips the check once a write was accepted; a database that is still busy stops this login.
    if (!writable_ && !databaseTakesWrites())
        return;
    // 修改密码 is hidden only after an earlier matching login with it checked, so this click's name
    // and password are the new credentials.
    if (!修改密码.visible()) {
        changeCredentials(n, p);
        return;
    }
    int rs = querySql(外部数据库1, "select * from 密码信息 where  用户名='" + sqlText(n)
                                       + "'  and  密码='" + sqlText(p) + "'");
    recordMoveFirst(rs);
    if (recordSetAtEnd(rs)) {
        messageBox("错误！请重新填入用户名和密码", BoxOk, "");
        closeRecordSet(rs);
        return;
    }
    // Read before the 修改密码 branch so that changeCredentials knows which account to update.
    currentAccountId = readField(rs, "用户id").number();
    const Text role = readField(rs, "权限").text();
    if (修改密码.checked()) {
        修改密码.setVisible(false);
        登陆按钮.setCaption("录入新资料");
        用户名.setContent("");
        密码.setContent("");
        closeRecordSet(rs);
        return;
    }
    // Checked after 修改密码, so an administrator who asks to change credentials takes that path
    // instead.
    if (role == "管理员") {
        closeRecordSet(rs);
        enterAdministration();
        return;
    }
    currentMeetingId = readField(rs, "会议编号").number();
    currentMeetingName = readField(rs, "会议名称").text();
    closeRecordSet(rs);
    loadWindow<MainWindow>(nullptr, false);
    closeWindow(*this);
}

void LoginWindow::changeCredentials(const Text& name, const Text& password)
{
    // When currentAccountId is 0, nothing is written and the window stays open.
    if (currentAccountId == 0)
        return;
    bool changed = execSql(外部数据库1, "update 密码信息 set 用户名='" + sqlText(name) + "',  密码='"
                                            + sqlText(password) + "' where  用户id="
                                            + toText(currentAccountId));
    if (changed)
        messageBox("成功修改用户名和密码，请重新打开程序", BoxOk, "恭喜！");
    else
        messageBox("无法修改用户名和密码，请重新打开程序", BoxOk, "警示");
    closeWindow(*this);
}

void LoginWindow::enterAdministration()
{
    setPanelHeight(300);
    登录分组框.setVisible(false);
    fillOperatorList();
    fillMeetingList();
    选择夹1.setTop(80);
}
