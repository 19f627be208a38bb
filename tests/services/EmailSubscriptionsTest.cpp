// The parent's report subscriptions as the session keeps them in the
// settings store: the JSON text written and read back, and what a damaged
// stored text gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FoundationTestFixture.h"
#include "app/Session.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SettingsStore.h"
#include "json/Json.h"
#include "services/email/EmailSubscription.h"
#include "services/email/EmailSubscriptions.h"

namespace {

// The session reads its list from this same key, which is why a text put here directly reaches
// getEmailSubscriptions.
const char* const kKey = "EmailSubscriptions";

// Gives the tests both ways to the list: the raw text in the settings store, and the session that
// writes and parses it.
class EmailSubscriptionsStore : public FoundationTest {
protected:
    static std::string stored() { return SettingsStore::getInstance()->getStringForKey(kKey); }
    static void store(const std::string& text) { SettingsStore::getInstance()->setStringForKey(kKey, text); }

    // Starts from a subscription without JSON and fills in the address and the offer flag; tests
    // set the synced and verified flags themselves where these matter.
    static EmailSubscription* subscription(const std::string& email, bool offers) {
        EmailSubscription* made = EmailSubscription::create(nullptr);
        made->initWithEmailAndOffers(BoxedString::create(email), offers);
        return made;
    }
    // A null box gives -99, which cannot be mistaken for the -1 that the accessors answer for a
    // missing member.
    static int number(BoxedInteger* value) { return value ? value->getValue() : -99; }
    // "<null>" marks a null pointer; the accessor's own default for a missing address is the text
    // "null", without brackets.
    static std::string text(BoxedString* value) { return value ? value->text() : "<null>"; }
};

TEST_F(EmailSubscriptionsStore, ASubscriptionWrittenAndReadBackKeepsEveryField) {
    struct Case {
        const char* name;
        std::string email;
        bool offers;
        int synced;
        int verified;
    };
    // Between them the cases give every flag both of its values. The addresses hold capitals, a
    // plus sign and an accented letter, which must come back unchanged.
    const std::vector<Case> cases = {
        {"NewWithOffers", "Mum.Smith+reports@Example.co.uk", true, 0, 1},
        {"SyncedWithoutOffers", "dad@example.com", false, 1, 1},
        {"NotVerifiedAccents", "élodie@exemple.fr", true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmailSubscriptions* list = EmailSubscriptions::create(nullptr);
        EmailSubscription* written = subscription(c.email, c.offers);
        // Both flags are set by hand so that the case, not the initialiser, decides what is
        // written.
        written->setIsSynced(BoxedInteger::create(c.synced));
        written->setIsVerified(BoxedInteger::create(c.verified));
        list->addSubscription(written);
        Session::getSharedInstance()->setJSONEncodedValueKey(list, BoxedString::create(kKey));

        // The stored text is checked before it is read back. A member misnamed in both the writer
        // and the reader would pass a round trip alone.
        const json::value root = json::parse(stored());
        ASSERT_TRUE(root.is_object());
        // The root holds "subscriptions" and nothing else.
        ASSERT_EQ(root.as_object().size(), 1u);
        const json::array& elements = root["subscriptions"].as_array();
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0]["email"].as_string(), c.email);
        EXPECT_EQ(elements[0]["offer"].as_int(), c.offers ? 1 : 0);
        EXPECT_EQ(elements[0]["isSynced"].as_int(), c.synced);
        EXPECT_EQ(elements[0]["isVerified"].as_int(), c.verified);

        EmailSubscriptions* read = Session::getSharedInstance()->getEmailSubscriptions();
        ASSERT_NE(read, nullptr);
        EmailSubscription* first = read->getFirst();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(text(first->getEmail()), c.email);
        EXPECT_EQ(number(first->getOffer()), c.offers ? 1 : 0);
        // isWithOffer has to agree with the number from getOffer: 1 is true and 0 is false.
        EXPECT_EQ(first->isWithOffer(), c.offers);
        EXPECT_EQ(number(first->getIsSynced()), c.synced);
        EXPECT_EQ(number(first->getIsVerified()), c.verified);
    }
}

TEST_F(EmailSubscriptionsStore, AFreshInstallStoresAnEmptyListAndAnswersIt) {
    // The test needs an empty store; otherwise the call below would find a list instead of making
    // one.
    ASSERT_EQ(stored(), "");
    EmailSubscriptions* list = Session::getSharedInstance()->getOrInitializeSubscriptions();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->hasSubscriptions());
    EXPECT_EQ(list->getFirst(), nullptr);
    // Asking for the list also writes it, so a later start finds an empty list, not an empty text.
    EXPECT_EQ(stored(), R"({"subscriptions":[]})");
}

TEST_F(EmailSubscriptionsStore, OnlyTheLastSubscriptionOfAListIsKept) {
    // Two elements are parsed, but each one added replaces the one before, so "second" is left and
    // written out again.
    EmailSubscriptions* list = EmailSubscriptions::create(BoxedString::create(
        R"({"subscriptions":[{"email":"first@example.com","offer":1,"isSynced":1,"isVerified":1},)"
        R"({"email":"second@example.com","offer":0,"isSynced":0,"isVerified":1}]})"));
    ASSERT_EQ(list->getSubscriptions()->count(), 1u);
    EXPECT_EQ(text(list->getFirst()->getEmail()), "second@example.com");
    EXPECT_EQ(list->toJSONString()->text(),
              R"({"subscriptions":[{"email":"second@example.com","offer":0,"isSynced":0,"isVerified":1}]})");

    // Adding to a list that already holds one follows the same rule as parsing: the count stays 1
    // and does not become 2.
    list->addSubscription(subscription("third@example.com", true));
    EXPECT_EQ(list->getSubscriptions()->count(), 1u);
    list->removeSubscriptions();
    EXPECT_FALSE(list->hasSubscriptions());
    EXPECT_EQ(list->toJSONString()->text(), R"({"subscriptions":[]})");
}

TEST_F(EmailSubscriptionsStore, SubscribedAndVerifiedMarkTheSubscriptionAndAddIt) {
    EmailSubscriptions* list = EmailSubscriptions::create(nullptr);
    EmailSubscription* mum = subscription("mum@example.com", false);
    // Verified starts at 0 so that the steps can be told apart: subscribing sets only synced to 1,
    // and verifying then raises verified to 1.
    mum->setIsVerified(BoxedInteger::create(0));
    list->successfullySubscribed(mum);
    EXPECT_EQ(number(list->getFirst()->getIsSynced()), 1);
    EXPECT_EQ(number(list->getFirst()->getIsVerified()), 0);
    list->successfullyVerified(mum);
    EXPECT_EQ(number(list->getFirst()->getIsVerified()), 1);
    EXPECT_EQ(list->getSubscriptions()->count(), 1u) << "adding the same subscription again keeps one";
}

// The list may hold the only reference to the subscription added again.
TEST_F(EmailSubscriptionsStore, TheSubscriptionTheListHoldsCanBeAddedAgain) {
    // The RefPtr carries the list itself over the drain below.
    RefPtr<EmailSubscriptions> list(EmailSubscriptions::create(
        BoxedString::create(R"({"subscriptions":[{"email":"mum@example.com","offer":1,"isSynced":0,"isVerified":0}]})")));
    // Drops the pool's references, which can leave the list as the only owner of its subscription.
    ReleasePool::current().drain();
    // The argument is the very object the list holds. Letting go of the old entry before retaining
    // the new one would free it in the middle of the call.
    list->successfullyVerified(list->getFirst());
    ASSERT_NE(list->getFirst(), nullptr);
    EXPECT_EQ(text(list->getFirst()->getEmail()), "mum@example.com");
    EXPECT_EQ(number(list->getFirst()->getIsVerified()), 1);
}

// Members an element lacks read as the accessors' defaults.
TEST_F(EmailSubscriptionsStore, AnElementWithoutMembersReadsAsDefaults) {
    EmailSubscriptions* list = EmailSubscriptions::create(BoxedString::create(R"({"subscriptions":[{}]})"));
    ASSERT_NE(list->getFirst(), nullptr);
    // This is the text "null", not a null pointer, which the helper would show as "<null>".
    EXPECT_EQ(text(list->getFirst()->getEmail()), "null");
    EXPECT_EQ(number(list->getFirst()->getOffer()), -1);
    EXPECT_EQ(number(list->getFirst()->getIsSynced()), -1);
    EXPECT_EQ(number(list->getFirst()->getIsVerified()), -1);
}

TEST_F(EmailSubscriptionsStore, ADamagedStoredTextReadsAsNoSubscriptionIsLoggedAndStaysAsItWas) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"NotJson", "{subscriptions:"},
        {"RootAnArray", R"([{"email":"mum@example.com"}])"},
        {"NoSubscriptionsMember", R"({"subscription":[]})"},
        {"SubscriptionsAnObject", R"({"subscriptions":{"email":"mum@example.com"}})"},
        {"OfferAText", R"({"subscriptions":[{"email":"mum@example.com","offer":"yes"}]})"},
        {"SyncedAnArray", R"({"subscriptions":[{"email":"mum@example.com","isSynced":[1]}]})"},
        {"VerifiedTooLarge", R"({"subscriptions":[{"email":"mum@example.com","isVerified":1e30}]})"},
        {"LoneSurrogate", R"({"subscriptions":[{"email":"m\ud800um@example.com","offer":1}]})"},
        {"CutShort", R"({"subscriptions":[{"email":"mum@exa)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.text);
        // Cleared for each case, or the message logged by the case before would satisfy the check
        // below.
        DesktopJavaSide::instance().clearLoggedLines();
        EmailSubscriptions* list = nullptr;
        ASSERT_NO_THROW(list = Session::getSharedInstance()->getEmailSubscriptions());
        // Damage gives an empty list, not null, so callers can use the answer without a null
        // check.
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->hasSubscriptions());
        EXPECT_TRUE(logged("The stored e-mail subscriptions cannot be read"));
        // Reading must not replace the damaged text; it stays in the store until something new is
        // written.
        EXPECT_EQ(stored(), c.text) << "rewritten only by the next subscription";
    }
}

TEST_F(EmailSubscriptionsStore, NoLogLineHoldsTheStoredAddress) {
    EmailSubscriptions* list = EmailSubscriptions::create(nullptr);
    list->addSubscription(subscription("private.parent@example.com", true));
    Session::getSharedInstance()->setJSONEncodedValueKey(list, BoxedString::create(kKey));
    Session::getSharedInstance()->getEmailSubscriptions();
    // The offer is a text, so this read fails and logs. Together with the good write and read
    // above, both the normal and the failing path have had their chance to print the address.
    store(R"({"subscriptions":[{"email":"private.parent@example.com","offer":"x"}]})");
    Session::getSharedInstance()->getEmailSubscriptions();
    // Shows that lines were recorded at all; over an empty log the loop below would pass without
    // proving anything.
    EXPECT_TRUE(logged("We have set the value successfully!"));
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        EXPECT_EQ(line.find("private.parent"), std::string::npos) << line;
    }
}

TEST_F(EmailSubscriptionsStore, OnlyASubscriptionListIsStored) {
    // The value's type is checked before anything is written: a boxed string and a null both leave
    // the key untouched.
    Session::getSharedInstance()->setJSONEncodedValueKey(BoxedString::create("not a list"), BoxedString::create(kKey));
    Session::getSharedInstance()->setJSONEncodedValueKey(nullptr, BoxedString::create(kKey));
    EXPECT_EQ(stored(), "");
}

}  // namespace
