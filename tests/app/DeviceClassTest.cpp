/*
 * Checks how a device's answers become the tablet flags and what follows from those flags. A test
 * fills a Device, passes it to useDevice() and then reads the singletons: ServerSettings and
 * TessavonUtil must agree on the flags, while the grid size and the starting cells follow the
 * tablet flag. ServerSettings keeps the answers it has read, so a changed Java answer shows only
 * after initialize() or a rebuild. The other tests cover fixed settings, the report subject, the
 * refresh notification and the factory.
 */
#include "AppFixture.h"

#include "app/TessavonConfiguration.h"
#include "app/TessavonRandom.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "services/ServerSettingsFactory.h"

namespace {

class DeviceClassTest : public AppFixture {};

// Device inputs first, then the flags expected from them. The tablet flag needs the Java answer, a
// texture limit above 2048 and a long enough longer side, whether that is width or height: 1024
// passes and 1000 fails. So 600 x 1024 counts as a tablet, while a limit of exactly 2048 fails
// even at 2048 x 1536 with both Java answers true.
struct DeviceCase {
    const char* name;
    bool javaTablet;
    bool javaLargeTablet;
    int maxTexture;
    float width;
    float height;
    bool tablet;
    bool largeTablet;
};

TEST_F(DeviceClassTest, TabletFlagsNeedTheJavaAnswerABigTextureLimitAndALongSide) {
    const std::vector<DeviceCase> cases = {
        {"phone", false, false, 4096, 1920, 1080, false, false},
        {"tablet", true, false, 4096, 2048, 1536, true, false},
        {"texture limit exactly 2048", true, true, 2048, 2048, 1536, false, false},
        {"long side exactly 1024", true, false, 4096, 1024, 600, true, false},
        {"long side 1000", true, false, 4096, 1000, 800, false, false},
        {"portrait long side counts", true, false, 4096, 600, 1024, true, false},
        {"large tablet without tablet", false, true, 4096, 2560, 1600, false, true},
        {"both", true, true, 8192, 2560, 1600, true, true},
    };
    for (const DeviceCase& c : cases) {
        // A new Device for each row, so fields the row does not set keep their defaults and
        // nothing carries over.
        Device device;
        device.javaSaysTablet = c.javaTablet;
        device.javaSaysLargeTablet = c.javaLargeTablet;
        device.maxTextureSize = c.maxTexture;
        device.frameWidth = c.width;
        device.frameHeight = c.height;
        useDevice(device);
        EXPECT_EQ(ServerSettings::sharedInstance()->isTablet(), c.tablet) << c.name;
        EXPECT_EQ(ServerSettings::sharedInstance()->isLargeTablet(), c.largeTablet) << c.name;
        EXPECT_EQ(TessavonUtil::getSharedInstance()->isTablet(), c.tablet) << c.name;
        EXPECT_EQ(TessavonUtil::getSharedInstance()->isLargeTablet(), c.largeTablet) << c.name;
        // Grid size and outline factor follow the tablet flag alone: the row with just the large
        // flag set still expects 4 and 0.5.
        EXPECT_EQ(TessavonConfiguration::getSharedInstance()->gridSize(), c.tablet ? 6 : 4) << c.name;
        EXPECT_EQ(TessavonUtil::getSharedInstance()->getOutlineMultiplicationFactor(), c.tablet ? 1.0f : 0.5f)
            << c.name;
    }
}

TEST_F(DeviceClassTest, TheJavaSideIsAskedOnceEachInOrderAndLoggedAround) {
    JavaBridgeDesktop::instance().clearCalls();
    logLines_.clear();
    // An instance left from before would answer from its stored flags and Java would not be asked.
    // The second sharedInstance() call below must add nothing; if it asked again, the list would
    // hold four names instead of two.
    ServerSettings::destroyInstance();
    ServerSettings::sharedInstance();
    ServerSettings::sharedInstance();
    std::vector<std::string> asked;
    for (const JavaCall& call : JavaBridgeDesktop::instance().calls()) {
        if (call.classPath == "com/tessavon/quazzle2/utils/Utils") asked.push_back(call.method);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"getIsTablet", "getIsLargeTablet"}));
    ASSERT_EQ(logLines_.size(), 2u);
    EXPECT_EQ(logLines_[0], "Loading all the settings that we need at this moment via JNI!\n");
    EXPECT_EQ(logLines_[1], "#######################Buildings parameters --- END #####################\n");
}

TEST_F(DeviceClassTest, InitializeReadsTheFlagsAgain) {
    EXPECT_FALSE(ServerSettings::sharedInstance()->isTablet());
    JavaBridgeDesktop::instance().registerStaticMethod("com/tessavon/quazzle2/utils/Utils", "getIsTablet", "()Z",
                                                       [](const JavaCall&) { return JavaValue::fromBool(true); });
    // The new handler does not reach the flag already stored, so it is still false here.
    // initialize() asks Java again and turns it true.
    EXPECT_FALSE(ServerSettings::sharedInstance()->isTablet());
    EXPECT_TRUE(ServerSettings::sharedInstance()->initialize());
    EXPECT_TRUE(ServerSettings::sharedInstance()->isTablet());
}

TEST_F(DeviceClassTest, MissingJavaMethodsMeanNeitherTabletNorLargeTablet) {
    Device device;
    // Both answers start as true, so the false flags below must come from the missing methods and
    // not from a phone's answers.
    device.javaSaysTablet = true;
    device.javaSaysLargeTablet = true;
    useDevice(device);
    // Removed after useDevice(), so that initialize() looks for methods that are gone. A failed
    // lookup must read as false and log the name of the method.
    JavaBridgeDesktop::instance().unregisterClass("com/tessavon/quazzle2/utils/Utils");
    logLines_.clear();
    ServerSettings::sharedInstance()->initialize();
    EXPECT_FALSE(ServerSettings::sharedInstance()->isTablet());
    EXPECT_FALSE(ServerSettings::sharedInstance()->isLargeTablet());
    EXPECT_TRUE(logged("#######################Coudl not find the method getIsTablet!#####################"));
    EXPECT_TRUE(logged("#######################Coudl not find the method getIsLargeTablet!#####################"));
}

TEST_F(DeviceClassTest, FixedTunables) {
    ServerSettings* settings = ServerSettings::sharedInstance();
    EXPECT_EQ(settings->getConqueringThreshold(), 10);
    EXPECT_FALSE(settings->isSummarySkillFilterToBeShownInPractice());
    EXPECT_FALSE(settings->isSkillFilterShownOnLogin());
    EXPECT_FALSE(settings->isLightsEnabled());
    EXPECT_TRUE(settings->init());
}

TEST_F(DeviceClassTest, ReportSubjectFollowsTheEdition) {
    EXPECT_EQ(ServerSettings::sharedInstance()->getProgressReportEmailSubjectFormat()->text(),
              "Quazzle Progress Report for %s");
    // The default Device gave the plain subject above; this package id selects the multiplayer
    // one. The %s stays unfilled in both, because the getter returns a format and not a finished
    // subject.
    Device multiplayer;
    multiplayer.packageId = "com.tessavon.quazzle_2_mp";
    useDevice(multiplayer);
    EXPECT_EQ(ServerSettings::sharedInstance()->getProgressReportEmailSubjectFormat()->text(),
              "Quazzle - Multiplayer Progress Report for %s");
}

TEST_F(DeviceClassTest, SettingsRefreshedPostsWithoutAnObject) {
    NotificationHub* hub = NotificationHub::getInstance();
    // Posts can be read back from the hub while recording is on. The hub is shared, so the test
    // switches recording off again when it is done.
    hub->setRecording(true);
    ServerSettings::sharedInstance()->onSettingsRefreshed();
    ASSERT_EQ(hub->recordedPosts().size(), 1u);
    EXPECT_EQ(hub->recordedPosts()[0].name, "remote_settings_available");
    EXPECT_EQ(hub->recordedPosts()[0].object, nullptr);
    hub->setRecording(false);
}

TEST_F(DeviceClassTest, FactoryMakesAFreshObjectThatIsNotTheSingleton) {
    ServerSettings* made = ServerSettingsFactory::createServerSettingsInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, ServerSettings::sharedInstance());
    EXPECT_FALSE(made->isTablet());
    EXPECT_EQ(made->getConqueringThreshold(), 10);
}

// Three draws decide the result. An even a picks a column and an odd a picks a row; an even b
// picks the near edge and an odd b the far one; c modulo the grid size is the place along that
// edge. With draws 1, 1, 5 a phone's grid of 4 gives 5 % 4 = 1, so cell (3, 1) with (4, 1)
// outside; a tablet's grid of 6 gives (5, 5) with (6, 5) outside.
struct InitialPositionCase {
    const char* name;
    bool tablet;
    std::vector<std::uint32_t> draws;  // a, b, c
    std::vector<int> cells;            // x, y, outside x, outside y
};

TEST_F(DeviceClassTest, InitialPositionIsABorderCellAndTheCellJustOutside) {
    const std::vector<InitialPositionCase> cases = {
        {"phone, column, far edge", false, {0, 1, 2}, {2, 3, 2, 4}},
        {"phone, column, near edge", false, {0, 0, 3}, {3, 0, 3, -1}},
        {"phone, row, near edge", false, {1, 0, 3}, {0, 3, -1, 3}},
        {"phone, row, far edge, c wraps", false, {1, 1, 5}, {3, 1, 4, 1}},
        {"tablet, row, far edge", true, {1, 1, 5}, {5, 5, 6, 5}},
        {"tablet, column, near edge", true, {2, 4, 9}, {3, 0, 3, -1}},
    };
    for (const InitialPositionCase& c : cases) {
        Device device;
        device.javaSaysTablet = c.tablet;
        // This frame is large enough for a tablet, so javaSaysTablet alone separates the phone
        // rows from the tablet rows.
        device.frameWidth = 2048;
        device.frameHeight = 1536;
        useDevice(device);
        std::size_t next = 0;
        const std::vector<std::uint32_t> draws = c.draws;
        // next is captured by reference so the test can count the draws. The modulo keeps the
        // index in range if more than three are taken, and the count check below then reports it.
        TessavonRandom::setSource([&next, draws]() { return draws[next++ % draws.size()]; });
        logLines_.clear();
        RefArray* position = TessavonRandom::getSharedInstance()->randomInitialPosition();
        // The source refers to the loop's local next, so it must be removed before this pass ends,
        // and before the ASSERT below, which can leave the test early.
        TessavonRandom::setSource(nullptr);
        EXPECT_EQ(next, 3u) << c.name;
        ASSERT_EQ(position->count(), 4u) << c.name;
        std::vector<int> cells;
        for (RefCounted* cell : *position) cells.push_back(static_cast<BoxedInteger*>(cell)->getValue());
        EXPECT_EQ(cells, c.cells) << c.name;
        // The log holds the inner cell, not the outside one, printed as floats: the first row
        // expects "X: 2.000000, Y: 3.000000".
        EXPECT_TRUE(logged("X: " + std::to_string(c.cells[0]) + ".000000, Y: " + std::to_string(c.cells[1]) +
                           ".000000"))
            << c.name;
    }
}

TEST_F(DeviceClassTest, InitialPositionOnAPhoneStaysOnTheBorder) {
    for (int i = 0; i < 50; ++i) {
        RefArray* position = TessavonRandom::getSharedInstance()->randomInitialPosition();
        const int x = static_cast<BoxedInteger*>(position->at(0))->getValue();
        const int y = static_cast<BoxedInteger*>(position->at(1))->getValue();
        const int outX = static_cast<BoxedInteger*>(position->at(2))->getValue();
        const int outY = static_cast<BoxedInteger*>(position->at(3))->getValue();
        // A phone's grid has 4 cells a side, so the edges are 0 and 3 and the cells just outside
        // are -1 and 4. A corner lies on two edges, so the check below also wants the other
        // coordinate unchanged: (0, 0) may pair with (0, -1) or (-1, 0), but not with (-1, -1).
        const bool onColumnEdge = (y == 0 && outY == -1) || (y == 3 && outY == 4);
        const bool onRowEdge = (x == 0 && outX == -1) || (x == 3 && outX == 4);
        EXPECT_TRUE((onColumnEdge && outX == x) || (onRowEdge && outY == y)) << x << "," << y << "," << outX << "," << outY;
        EXPECT_TRUE(x >= 0 && x <= 3 && y >= 0 && y <= 3);
    }
}

}  // namespace
