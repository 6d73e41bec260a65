// The current objects and the code paths of the last activation.
#include "views/code/current_objects.h"
#include "views/views_testing.h"

namespace {

using CurrentObjectsTest = ModelTest;

// Set_LastObjects takes an object and its procedure and stores their lower-case code paths.
TEST_F(CurrentObjectsTest, LastCodePathsFollowTheActivation) {
  clsModul* m = Module("Main");
  clsProzedur* go = Proc(m, "Go");
  clsVariable* i = Local(go, "i");
  LastCodePaths last;
  Set_LastObjects(last, go, go);
  EXPECT_EQ(last.LastObjectCodePath, "main.go");
  EXPECT_EQ(last.LastProzedurCodePath, "main.go");
  // With a null procedure, the procedure path becomes empty rather than keeping "main.go" from the
  // previous call.
  Set_LastObjects(last, m, nullptr);
  EXPECT_EQ(last.LastObjectCodePath, "main");
  EXPECT_EQ(last.LastProzedurCodePath, "");
  // A local's code path extends its procedure's path by its own name.
  Set_LastObjects(last, i, go);
  EXPECT_EQ(last.LastObjectCodePath, "main.go.i");
  EXPECT_EQ(last.LastProzedurCodePath, "main.go");
  Delete_Last_CodePaths(last);
  EXPECT_EQ(last.LastObjectCodePath + last.LastProzedurCodePath, "");
}

TEST_F(CurrentObjectsTest, OpeningAProjectKeepsOnlyTheCalledObject) {
  clsModul* m = Module("Main");
  clsProzedur* go = Proc(m, "Go");
  gCurrentObject = gCalledObject = go;
  gCurrentModul = m;
  gCurrentProzedur = go;
  // Clears the current object, module and procedure, but gCalledObject keeps its value.
  ClearCurrentObjects();
  EXPECT_EQ(gCurrentObject, nullptr);
  EXPECT_EQ(gCurrentModul, nullptr);
  EXPECT_EQ(gCurrentProzedur, nullptr);
  EXPECT_EQ(gCalledObject, go);
  // Reset by hand so the global does not leak into later tests.
  gCalledObject = nullptr;
}

}  // namespace
