#pragma once
// A device for the navigation screens: the toolkit's device (see UiFixture:
// an engine stepped frame by frame, a window on a phone or a tablet, the
// desktop Java side, images and frames registered by size) plus the shipped
// learner database in a fresh data folder, the shipped English texts, the
// analytics facade's events and every notification recorded. The
// neighbours, random source and pending alerts a test sets are put back
// after it.
//
//   learner(login, gradeCode)   a learner created through the store
//   loginsInStore()             every learner's login, in store order
//   events()                    analytics events as "category/action/label"
//   screenViews()               analytics screen views, by name
//   posted(name)                objects of the notifications of that name (alive until the next frame)
//   raised()                    every "RaiseEvent" as "Name: key=value ...", written down as posted
//   alerts()                    the native alerts the Java side was asked to show
//   scripted(values)            a random source answering the values in turn
//   substituteLearners(f)       a learner facade in place of the store's own, until the test ends
#include <memory>
#include <string>
#include <vector>

#include "app/AppConstants.h"
#include "app/TessavonRandom.h"
#include "app/TessavonUtil.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/SQLStudentFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "levels/story/StoryControllerNeighbours.h"
#include "screens/ScreenNeighbours.h"
#include "services/analytics/LegacyAnalytics.h"
#include "ui/UiFixture.h"

class ScreensFixture : public UiFixture {
protected:
    // Records what the analytics facade sends under the edition's own id.
    class RecordingTracker : public LegacyAnalytics {
    public:
        std::vector<std::string> events;
        std::vector<std::string> screens;
        void send(const std::string& id, const std::string& category, const std::string& action,
                  const std::string& label, const int*) override {
            if (id == AppConstants::getInstance()->trackingId) events.push_back(category + "/" + action + "/" + label);
        }
        void sendScreen(const std::string& id, const std::string& name) override {
            if (id == AppConstants::getInstance()->trackingId) screens.push_back(name);
        }
    };

    void SetUp() override {
        UiFixture::SetUp();
        FileAccess::getInstance()->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
        TessavonUtil::getSharedInstance()->refreshAudioSettings();  // the switches of this test's store
        LearnerFacadeRegistry::installAll();
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
        LegacyAnalytics::replaceSharedInstance(&tracker_);
        NotificationHub::getInstance()->setRecording(true);
        raisedObserver_.reset(RefArray::create());
        NotificationHub::getInstance()->addObserver(
            raisedObserver_.get(), [this](RefCounted* object) { raised_.push_back(describeEvent(object)); },
            "RaiseEvent");
    }

    void TearDown() override {
        if (originalLearners_) FacadeFactory::install<StudentFacade>(originalLearners_.get());
        originalLearners_.reset();
        ScreenNeighbours::reset();
        StoryControllerNeighbours::reset();
        raisedObserver_.reset();
        TessavonRandom::setSource(nullptr);
        NotificationHub::getInstance()->setRecording(false);
        UiFixture::TearDown();
        LegacyAnalytics::replaceSharedInstance(nullptr);
        SQLDataStore::closeForTesting();
        ReleasePool::current().drain();
    }

    // The Java side's answer to "is the network reachable".
    void setNetworkReachable(bool reachable) {
        DesktopJavaSideConfig config = DesktopJavaSide::instance().config();
        config.networkReachable = reachable;
        DesktopJavaSide::instance().setConfig(config);
    }

    StudentModel* learner(const std::string& login, int gradeId = 3) {
        return FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(BoxedString::create(login),
                                                                                            gradeId);
    }

    static std::vector<std::string> loginsInStore() {
        std::vector<std::string> logins;
        RefArray* all = FacadeFactory::getSharedStudentFacadeInstance()->fetchAllStudents();
        if (all == nullptr) return logins;
        for (RefCounted* entry : *all) {
            auto* student = dynamic_cast<StudentModel*>(entry);
            if (student && student->getLogin()) logins.push_back(student->getLogin()->text());
        }
        return logins;
    }

    const std::vector<std::string>& events() const { return tracker_.events; }
    const std::vector<std::string>& screenViews() const { return tracker_.screens; }

    static std::vector<RefCounted*> posted(const std::string& name) {
        std::vector<RefCounted*> objects;
        for (const auto& post : NotificationHub::getInstance()->recordedPosts()) {
            if (post.name == name) objects.push_back(post.object);
        }
        return objects;
    }

    const std::vector<std::string>& raised() const { return raised_; }

    static std::string describeEvent(RefCounted* object) {
        auto* event = dynamic_cast<RefDictionary*>(object);
        if (event == nullptr) return "<not a dictionary>";
        std::string name, properties;
        for (const auto& entry : event->entries()) {
            auto* text = dynamic_cast<BoxedString*>(entry.second);
            const std::string value = text ? text->text() : "?";
            if (entry.first == "EventName") {
                name = value;
            } else {
                properties += " " + entry.first + "=" + value;
            }
        }
        return name + ":" + properties;
    }

    static std::vector<DesktopJavaSide::ShownAlert> alerts() { return DesktopJavaSide::instance().shownAlerts(); }

    static void scripted(std::vector<std::uint32_t> values) {
        auto next = std::make_shared<std::size_t>(0);
        TessavonRandom::setSource([values, next]() { return values[(*next)++ % values.size()]; });
    }

    void substituteLearners(StudentFacade* facade) {
        if (!originalLearners_) {
            originalLearners_.reset(dynamic_cast<SQLStudentFacade*>(FacadeFactory::getSharedStudentFacadeInstance()));
        }
        FacadeFactory::install<StudentFacade>(facade);
    }

    RecordingTracker tracker_;
    RefPtr<RefArray> raisedObserver_;
    std::vector<std::string> raised_;
    RefPtr<SQLStudentFacade> originalLearners_;
};
