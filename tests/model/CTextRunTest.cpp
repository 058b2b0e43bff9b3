#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions, so a test sees each record deleted exactly once.
class CountedRun : public CTextRun {
public:
    explicit CountedRun(int* deaths) : deaths_(deaths) {}
    ~CountedRun() override { ++*deaths_; }

private:
    int* deaths_;
};

}  // namespace

TEST(CTextRun, DefaultIsAnEmptyPieceInTheDefaultStyle)
{
    const CTextRun run;
    EXPECT_TRUE(run.text.IsEmpty());
    EXPECT_TRUE(run.linkTarget.IsEmpty());
    EXPECT_EQ(run.style->face, "Times New Roman");
    EXPECT_EQ(run.ascent, 0);
    EXPECT_EQ(run.alignment, 0);
    EXPECT_EQ(run.hot, 0);
}

TEST(CTextRun, CopyHasEveryFieldAndIndependentStrings)
{
    CTextRun source;
    source.text = "Debian";
    source.style.Edit().bold = 1;
    source.rect = RECT{5, 6, 50, 21};
    source.ascent = 12;
    source.alignment = 2;
    source.lineIndex = 7;
    source.linkTarget = "www.debian.org";
    source.hot = 1;

    CTextRun copy(source);
    EXPECT_EQ(copy.text, "Debian");
    EXPECT_EQ(copy.style->bold, 1);
    EXPECT_EQ(copy.rect.left, 5);
    EXPECT_EQ(copy.rect.bottom, 21);
    EXPECT_EQ(copy.ascent, 12);
    EXPECT_EQ(copy.alignment, 2);
    EXPECT_EQ(copy.lineIndex, 7);
    EXPECT_EQ(copy.linkTarget, "www.debian.org");
    EXPECT_EQ(copy.hot, 1);

    copy.text = "GNU";
    copy.linkTarget = "www.gnu.org";
    copy.style.Edit().bold = 0;
    EXPECT_EQ(source.text, "Debian");
    EXPECT_EQ(source.linkTarget, "www.debian.org");
    EXPECT_EQ(source.style->bold, 1);
}

TEST(DeleteRuns, DeletesEachOnceSkipsNullsAndEmpties)
{
    int deaths = 0;
    CObArray list;
    DeleteRuns(&list);
    EXPECT_EQ(list.GetSize(), 0);

    list.Add(new CountedRun(&deaths));
    list.Add(nullptr);
    list.Add(new CountedRun(&deaths));
    DeleteRuns(&list);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(CMarkupLayout, DestructionDeletesRunsOnceThroughRunsOnly)
{
    int deaths = 0;
    {
        CMarkupLayout layout;
        auto* plain = new CountedRun(&deaths);
        auto* link = new CountedRun(&deaths);
        link->linkTarget = "www.gnu.org";
        layout.runs.Add(plain);
        layout.runs.Add(link);
        layout.links.Add(link);
    }
    EXPECT_EQ(deaths, 2);
}
