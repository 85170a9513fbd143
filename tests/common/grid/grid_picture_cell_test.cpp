// A cell that shows the picture file it names: read once and kept while the
// file stays as it is, read again when the cell names another file or the
// file is written anew, and never waited on when the name is no regular file.
#include "common/grid/grid_paint.h"
#include "tests/common/grid/grid_test_window.h"
#include "tests/support/special_files.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

class PictureCellTest : public testing::Test {
protected:
    PictureCellTest()
    {
        setTableSize(ds, 1, 1);
        setBlockCellType(ds, 1, 1, 1, 1, 2);
        setBlockAlignment(ds, 1, 1, 1, 1, 10);   // scaled to the cell
    }
    QString file(const char* name) const { return dir.filePath(name); }
    // A picture of one colour; every colour gives a file of the same size,
    // too large for Qt's own pixmap cache (10 MB) to keep it.
    void writePicture(const QString& path, Qt::GlobalColor colour) const
    {
        QImage picture(1800, 1800, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(path, "BMP"));
    }
    void show(const QString& path)
    {
        std::string name = path.toStdString();
        std::replace(name.begin(), name.end(), '/', '\\');
        setCellText(ds, 1, 1, name);
    }
    // The colour painted in the middle of the cell, as "#rrggbb".
    std::string painted()
    {
        QImage canvas(40, 40, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        paintGridBlock(p, ds.document(), {1, 1, 1, 1}, QRectF(0, 0, 40, 40), GridPaintStyle{});
        p.end();
        return canvas.pixelColor(20, 20).name().toStdString();
    }

    QTemporaryDir dir{QStringLiteral("/tmp/qelvana-picture-XXXXXX")};
    GridWindow w;
    DataSource& ds = w.数据源2;
};

TEST_F(PictureCellTest, AFileIsReadOnceAndAgainWhenItOrTheCellsNameChanges)
{
    const QString red = file("picture.bmp");
    writePicture(red, Qt::red);
    show(red);
    EXPECT_EQ(painted(), "#ff0000");

    // Written over in place with its time put back: to a paint it is the
    // file it read, so the picture kept is drawn.
    const auto written = std::filesystem::last_write_time(red.toStdString());
    writePicture(red, Qt::blue);
    std::filesystem::last_write_time(red.toStdString(), written);
    EXPECT_EQ(painted(), "#ff0000");

    std::filesystem::last_write_time(red.toStdString(), written + std::chrono::seconds(1));
    EXPECT_EQ(painted(), "#0000ff");

    const QString green = file("other.bmp");
    writePicture(green, Qt::green);
    show(green);
    EXPECT_EQ(painted(), "#00ff00");
    ASSERT_TRUE(QFile::remove(green));
    EXPECT_EQ(painted(), "#ffffff");
}

TEST_F(PictureCellTest, ANameThatIsNoRegularFileIsNeverWaitedOnAndShowsNothing)
{
    for (const SpecialFile& kind : specialFiles()) {
        SCOPED_TRACE(kind.what);
        const QString path = dir.filePath(QString("special%1.bmp").arg(&kind - specialFiles().data()));
        ASSERT_TRUE(kind.make(path));
        show(path);
        HangGuard guard(std::string("painting a picture cell on ") + kind.what);
        EXPECT_EQ(painted(), "#ffffff");
    }
}

} // namespace
