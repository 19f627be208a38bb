/*
 * Reads, merges and writes the learner list, held as JSON text in a local and a device-wide store.
 * Store text goes through parseStudentList and readEntries into a list of owned records, which the
 * two store getters hand out as raw pointers. Adding and deleting get their starting list from
 * listForChange, alter it in memory and save the whole of it to both stores. No list is kept
 * between calls, so each operation starts from what the stores hold.
 */
#include "app/configuration/StudentService.h"

#include "app/CLSLOG.h"
#include "app/ConfigurationStoreKeys.h"
#include "app/configuration/LocalStorage.h"
#include "app/configuration/StudentGlobalServiceHandler.h"
#include "json/Json.h"

namespace tessavon {
namespace configuration {

using localStorage::LocalStorage;

namespace {

// Only A-Z fold; other bytes (UTF-8 included) compare as they are.
bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    // Folding keeps the length in bytes, so names of different sizes cannot match. "Ann" and "ANN"
    // match, "É" and "é" do not.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Members absent from the entry keep the defaults of a new Student. An entry that is no object, or
// a member of the wrong kind, raises the JSON exception that readEntries handles.
std::unique_ptr<Student> studentFrom(const json::value& entry) {
    const json::object& fields = entry.as_object();
    auto student = std::make_unique<Student>();
    if (const json::value* v = fields.find("name")) student->name = v->as_string();
    if (const json::value* v = fields.find("grade")) student->grade = v->as_string();
    if (const json::value* v = fields.find("grade_id")) student->grade_id = v->as_int();
    if (const json::value* v = fields.find("active")) student->active = v->as_bool();
    if (const json::value* v = fields.find("deleted")) student->deleted = v->as_bool();
    return student;
}

// Ownership passes to the caller and the list is left holding nulls. Reserving first means no
// push_back has to allocate after a release, so a failed allocation cannot lose a record.
std::vector<Student*> released(StudentService::StudentList& list) {
    std::vector<Student*> out;
    out.reserve(list.size());
    for (auto& s : list) out.push_back(s.release());
    return out;
}

}  // namespace

StudentService* StudentService::getInstance() {
    static StudentService* instance = new StudentService();
    return instance;
}

void StudentService::readEntries(const json::array& entries, bool skipBadEntries, StudentList& list) {
    for (const json::value& entry : entries) {
        std::unique_ptr<Student> student;
        try {
            student = studentFrom(entry);
        } catch (const json::exception&) {
            if (!skipBadEntries) throw;
            continue;
        }
        Student* earlier = nullptr;
        // Names compare byte for byte here, so "Ann" and "ann" stay two entries, unlike in
        // addNewStudent.
        for (auto& s : list) {
            if (s->name == student->name) {
                earlier = s.get();
                break;
            }
        }
        if (earlier == nullptr) {
            list.push_back(std::move(student));
            continue;
        }
        // A later entry of the same name updates the earlier one; it stays
        // deleted only when both say so.
        earlier->grade = student->grade;
        earlier->grade_id = student->grade_id;
        earlier->active = student->active;
        earlier->deleted = earlier->deleted && student->deleted;
    }
}

bool StudentService::parseStudentList(const std::string& text, const char* origin, StudentList& out) {
    out.clear();
    const std::string source = text.empty() ? std::string("[]") : text;
    // Entries gather in a separate list, so a bad entry after good ones leaves the output empty
    // instead of half filled.
    StudentList list;
    try {
        readEntries(json::parse(source).as_array(), false, list);
    } catch (const json::exception& e) {
        CLSLOG("The %s learner list cannot be read (%s): using no learners", origin, e.what());
        return false;
    }
    out = std::move(list);
    return true;
}

// The member names must match those studentFrom looks up; one it does not find would silently read
// back as the default. Deleted learners are written too, with their flag.
std::string StudentService::toJSONString(const StudentList& students) {
    json::array entries;
    for (const auto& s : students) {
        entries.push_back(json::object{
            {"name", s->name},
            {"grade", s->grade},
            {"grade_id", s->grade_id},
            {"active", s->active},
            {"deleted", s->deleted},
        });
    }
    return json::stringify(json::value(std::move(entries)));
}

bool StudentService::readLocal(StudentList& out) {
    return parseStudentList(LocalStorage::getItemFromLocalStore(ConfigurationStoreKeys::kStudents), "local", out);
}

bool StudentService::readGlobal(StudentList& out) {
    return parseStudentList(StudentGlobalServiceHandler::getInstance()->getStoredStudents(), "device-wide", out);
}

std::vector<Student*> StudentService::getStudentsFromGlobalStore() {
    StudentList list;
    // The answer can be ignored: a list that cannot be read is left empty, so the caller gets no
    // records.
    readGlobal(list);
    return released(list);
}

std::vector<Student*> StudentService::getStudentsFromLocalStore() {
    StudentList list;
    readLocal(list);
    return released(list);
}

void StudentService::refreshLocalStore() {
    StudentList list;
    // An unreadable device-wide list leaves the local one as it is, instead of replacing it with
    // an empty one.
    if (!readGlobal(list)) return;
    LocalStorage::setItemInLocalStore(ConfigurationStoreKeys::kStudents, toJSONString(list));
}

void StudentService::saveStudentList(const StudentList& students) {
    const std::string text = toJSONString(students);
    LocalStorage::setItemInLocalStore(ConfigurationStoreKeys::kStudents, text);
    StudentGlobalServiceHandler::getInstance()->storeStudents(text);
}

void StudentService::listForChange(bool deviceWideWhenEmpty, StudentList& out) {
    const std::string local = LocalStorage::getItemFromLocalStore(ConfigurationStoreKeys::kStudents);
    std::string unreadable = local;
    if (parseStudentList(local, "local", out)) {
        // An empty local list is enough for a deletion, which passes false. An addition looks in
        // the device-wide store as well, since saving its single entry would otherwise overwrite
        // the learners held there.
        if (!out.empty() || !deviceWideWhenEmpty) return;
        unreadable = StudentGlobalServiceHandler::getInstance()->getStoredStudents();
        if (parseStudentList(unreadable, "device-wide", out)) return;
    } else if (readGlobal(out)) {
        // Both stores hold the same list after every launch and change.
        return;
    }
    // A list nobody can read would stop every later change from being
    // recorded: keep what still reads and write the list anew.
    out.clear();
    try {
        const json::value root = json::parse(unreadable);
        // With bad entries skipped, an array of a good, a bad and a good entry yields two
        // learners. Text that is not JSON, or whose root is no array, yields none.
        if (root.is_array()) readEntries(root.as_array(), true, out);
    } catch (const json::exception&) {
    }
    CLSLOG("The learner list is written anew with the %zu of its entries that could be read", out.size());
}

void StudentService::addNewStudent(const Student& student) {
    StudentList list;
    listForChange(true, list);
    bool matched = false;
    for (auto& entry : list) {
        // A deleted learner added again is found here and revived instead of duplicated, and the
        // name takes the new spelling.
        if (sameNameIgnoringCase(entry->name, student.name)) {
            entry->name = student.name;
            entry->grade = student.grade;
            entry->grade_id = student.grade_id;
            entry->deleted = false;
            entry->active = true;
            matched = true;
        } else {
            entry->active = false;
        }
    }
    if (!matched) {
        list.push_back(std::make_unique<Student>(student.name, student.grade, student.grade_id, true, false));
    }
    saveStudentList(list);
}

void StudentService::deleteStudent(const Student& student) {
    StudentList list;
    listForChange(false, list);
    bool deletedActive = false;
    for (auto& entry : list) {
        if (entry->name != student.name) continue;
        deletedActive = deletedActive || entry->active;
        entry->name = student.name;
        entry->active = false;
        entry->deleted = true;
    }
    // Deleting the active first of three undeleted learners makes the second active. Deleting an
    // inactive learner leaves the active one alone, and when all are deleted none becomes active.
    if (deletedActive) {
        for (auto& entry : list) {
            if (!entry->deleted) {
                entry->active = true;
                break;
            }
        }
    }
    // Saved even when no name matched, which also leaves both stores with the same text.
    saveStudentList(list);
}

bool StudentService::shouldCreateNewStudent() {
    return StudentGlobalServiceHandler::getInstance()->shouldCreateNewStudent();
}

void StudentService::setCreateNewStudent(bool createNew) {
    StudentGlobalServiceHandler::getInstance()->setCreateNewStudent(createNew);
}

}  // namespace configuration
}  // namespace tessavon
