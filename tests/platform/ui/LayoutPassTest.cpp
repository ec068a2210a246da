/*
 * Records the order of layoutSubviews calls and controller layout hooks in a shared Journal to
 * check how a layout pass walks the view tree. A pass lays out parents before their children and
 * visits only views marked as needing layout. A request made during a pass is served in that pass
 * when the requesting view comes later in the walk, and in the next pass otherwise. A Window
 * variant checks that passes run on the VirtualTime main loop and that several requests made in
 * one turn lead to one update.
 */
#include "foundation/VirtualTime.h"
#include "ui/ViewController.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ui::Rect;

// Every recording view and controller holds this by reference, so a single list shows the order
// across the tree; it must outlive all of them.
struct Journal {
    std::vector<std::string> lines;
};

class RecordingView : public ui::View {
public:
    RecordingView(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void layoutSubviews() override
    {
        journal_.lines.push_back(name_ + ".layoutSubviews");
        // The hook runs inside the pass, so a case can request more layout while the walk is still
        // going.
        if (duringLayout)
            duringLayout();
    }

    std::function<void()> duringLayout;

private:
    Journal& journal_;
    std::string name_;
};

class RecordingController : public ui::ViewController {
public:
    explicit RecordingController(Journal& journal) : journal_(journal) {}
    // Replaces the default root view with a recording one named "root".
    void loadView() override { setView(std::make_shared<RecordingView>(journal_, "root")); }
    void viewDidLoad() override { journal_.lines.push_back("viewDidLoad"); }
    void viewWillLayoutSubviews() override { journal_.lines.push_back("viewWillLayoutSubviews"); }
    void viewDidLayoutSubviews() override { journal_.lines.push_back("viewDidLayoutSubviews"); }

private:
    Journal& journal_;
};

TEST(LayoutPassTest, ControllerHearsOfItsRootViewsPassBeforeTheSubviewsAreLaidOut)
{
    Journal journal;
    auto controller = std::make_shared<RecordingController>(journal);
    auto child = std::make_shared<RecordingView>(journal, "child");
    // The first call to view() loads the view, which is why viewDidLoad comes first in the
    // journal.
    controller->view().addSubview(child);

    controller->view().layoutIfNeeded();
    // The will and did hooks bracket only the root's own layoutSubviews; the child is laid out
    // after viewDidLayoutSubviews.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"viewDidLoad", "viewWillLayoutSubviews", "root.layoutSubviews",
                                                       "viewDidLayoutSubviews", "child.layoutSubviews"}));

    journal.lines.clear();
    controller->view().layoutIfNeeded();
    EXPECT_TRUE(journal.lines.empty()) << "nothing changed, nothing is laid out again";

    // The new size marks only the child, so neither the root nor the controller hooks run.
    child->setFrame({0, 0, 10, 10});
    controller->view().layoutIfNeeded();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"child.layoutSubviews"})) << "a resized view lays out itself only";

    journal.lines.clear();
    // Marking the root runs it and the hooks again, but not the child, whose frame is unchanged.
    controller->view().setNeedsLayout();
    controller->view().layoutIfNeeded();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"viewWillLayoutSubviews", "root.layoutSubviews", "viewDidLayoutSubviews"}));
}

// root holds left and right, each holding a leaf; every view has had its first pass.
struct Tree {
    Journal journal;
    std::shared_ptr<RecordingView> root = std::make_shared<RecordingView>(journal, "root");
    std::shared_ptr<RecordingView> left = std::make_shared<RecordingView>(journal, "left");
    std::shared_ptr<RecordingView> leftLeaf = std::make_shared<RecordingView>(journal, "leftLeaf");
    std::shared_ptr<RecordingView> right = std::make_shared<RecordingView>(journal, "right");
    std::shared_ptr<RecordingView> rightLeaf = std::make_shared<RecordingView>(journal, "rightLeaf");

    Tree()
    {
        left->addSubview(leftLeaf);
        right->addSubview(rightLeaf);
        root->addSubview(left);
        root->addSubview(right);
        // A first pass followed by clearing gives each case a tree with nothing pending, so its
        // expectations list only what the case itself caused.
        root->layoutIfNeeded();
        journal.lines.clear();
    }
    std::vector<std::string> pass()
    {
        root->layoutIfNeeded();
        // Returns this pass's lines and leaves an empty journal for the next one.
        return std::exchange(journal.lines, {});
    }
};

TEST(LayoutPassTest, APassReachesEveryViewThatAskedForOneWhereverItAsked)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(Tree&)> ask;
        Lines firstPass;
        Lines secondPass;
    };
    // secondPass shows whether any request was left over for a later pass.
    const Case cases[] = {
        {"a leaf under views laid out before", [](Tree& t) { t.rightLeaf->setNeedsLayout(); }, {"rightLeaf.layoutSubviews"}, {}},
        {"a leaf asked for by its parent's layout",
         [](Tree& t) {
             t.right->duringLayout = [&t] { t.rightLeaf->setNeedsLayout(); };
             t.right->setNeedsLayout();
         },
         {"right.layoutSubviews", "rightLeaf.layoutSubviews"},
         {}},
        {"a leaf asked for by an earlier branch's layout, in the same pass",
         [](Tree& t) {
             // left is walked before right, so rightLeaf, marked during left's layout, is still
             // reached in the same walk.
             t.left->duringLayout = [&t] { t.rightLeaf->setNeedsLayout(); };
             t.left->setNeedsLayout();
         },
         {"left.layoutSubviews", "rightLeaf.layoutSubviews"},
         {}},
        {"a leaf asked for by a later branch's layout, in the next pass",
         [](Tree& t) {
             // leftLeaf is marked after its branch has already been walked, so it waits for the
             // next pass.
             t.right->duringLayout = [&t] { t.leftLeaf->setNeedsLayout(); };
             t.right->setNeedsLayout();
         },
         {"right.layoutSubviews"},
         {"leftLeaf.layoutSubviews"}},
        {"a leaf that asked while its branch was out of the tree",
         [](Tree& t) {
             t.right->removeFromSuperview();
             t.rightLeaf->setNeedsLayout();
             // This pass lays out nothing of the detached branch and its lines are dropped;
             // re-adding right leads the next pass through root and right down to rightLeaf, whose
             // request made while detached was kept.
             t.pass();
             t.root->addSubview(t.right);
         },
         {"root.layoutSubviews", "right.layoutSubviews", "rightLeaf.layoutSubviews"},
         {}},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case, so hooks set by one case do not leak into the next.
        Tree tree;
        c.ask(tree);
        EXPECT_EQ(tree.pass(), c.firstPass) << c.name;
        EXPECT_EQ(tree.pass(), c.secondPass) << c.name;
    }
}

// A window on the main loop of virtual time that counts its updates, showing one recording view.
struct WatchedWindow {
    WatchedWindow()
    {
        // The handler captures this, so a WatchedWindow must stay where it was constructed.
        window->setUpdateHandler([this] { ++updates; });
        window->addSubview(view);
    }

    foundation::VirtualTime time;
    // Members are built in declaration order, so the clock and its main loop exist before the
    // window is created.
    foundation::RunLoop& loop = time.mainLoop();
    Journal journal;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect{0, 0, 390, 844});
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>(journal, "view");
    int updates = 0;
};

TEST(LayoutPassTest, WindowLaysOutOnTheNextTurnOfTheMainLoop)
{
    WatchedWindow watched;
    // Adding the view lays out nothing yet; the pass waits for a turn of the loop.
    EXPECT_TRUE(watched.journal.lines.empty());

    // The first turn lays out the added view and calls the update handler once.
    watched.time.runUntilIdle();
    EXPECT_EQ(watched.journal.lines, (std::vector<std::string>{"view.layoutSubviews"}));
    EXPECT_EQ(watched.updates, 1);

    watched.view->setNeedsLayout();
    watched.view->setNeedsDisplay();
    watched.time.runUntilIdle();
    // Layout and display requested in the same turn produce a single update.
    EXPECT_EQ(watched.updates, 2) << "several changes in one turn make one update";
}

TEST(LayoutPassTest, ChangesMadeInAPassAreLaidOutAtItsEndWithoutATurnOfTheirOwn)
{
    WatchedWindow watched;
    watched.time.runUntilIdle();
    watched.journal.lines.clear();

    watched.loop.post([&] {
        watched.view->setNeedsLayout();
        watched.view->setNeedsDisplay();
    });
    // The posted task and the layout it asks for both finish inside this one pass, taking updates
    // from 1 to 2 with no follow-up task left queued.
    watched.loop.runOnePass();
    EXPECT_EQ(watched.journal.lines, (std::vector<std::string>{"view.layoutSubviews"}));
    EXPECT_EQ(watched.updates, 2);
    EXPECT_FALSE(watched.loop.hasPendingTasks());
}

} // namespace
