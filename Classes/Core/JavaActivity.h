#pragma once
// The app's activity as the bridge sees it: static methods found by class name, method name
// and a signature in the Java native interface notation ("()V", "()Z", "()I",
// "(Ljava/lang/String;)V", "(IIII)V", "()Ljava/lang/String;"). On a phone the Java native
// interface sits behind this; on the desktop host a desktop activity does; tests use
// RecordingActivity.
//
// Only one activity is installed at a time. The installer keeps ownership and keeps it alive
// while installed; with none installed every method is missing. Calls are made on the game
// thread. The activity talks back through JorSDK::finishWatchView / JorSDK::finishgift, from
// any thread.

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// One argument or result crossing the bridge.
struct JavaValue {
    enum class Kind { Void, Bool, Int, String, Null };
    Kind kind = Kind::Void;
    bool b = false;
    int i = 0;
    std::string s;

    static JavaValue none() { return {}; }
    static JavaValue null() {
        JavaValue v;
        v.kind = Kind::Null;
        return v;
    }
    static JavaValue ofBool(bool value) {
        JavaValue v;
        v.kind = Kind::Bool;
        v.b = value;
        return v;
    }
    static JavaValue ofInt(int value) {
        JavaValue v;
        v.kind = Kind::Int;
        v.i = value;
        return v;
    }
    static JavaValue ofString(const std::string& value) {
        JavaValue v;
        v.kind = Kind::String;
        v.s = value;
        return v;
    }
};

class JavaActivity {
public:
    virtual ~JavaActivity();
    // Whether the class has a static method of that name and signature.
    virtual bool hasStaticMethod(const std::string& className, const std::string& method,
                                 const std::string& signature) = 0;
    // Calls a method that hasStaticMethod() found; `args` follow the signature.
    virtual JavaValue callStaticMethod(const std::string& className, const std::string& method,
                                       const std::string& signature, const std::vector<JavaValue>& args) = 0;

    // The class whose static methods the bridge calls.
    static const char* const kClassName;

    // Installs the activity the bridge calls (nullptr: none).
    static void install(JavaActivity* activity);
    static JavaActivity* installed();
};

// One static method the bridge may call.
struct JavaMethodSpec {
    std::string name;
    std::string signature;
};
// Every method the bridge knows, in no particular order.
const std::vector<JavaMethodSpec>& javaActivityMethods();

// A test activity: records every call and answers from a script. It starts with every method of
// javaActivityMethods() present, answering false, 0 or "" (void methods answer nothing);
// remove() makes a method missing. Thread-safe.
class RecordingActivity : public JavaActivity {
public:
    struct Call {
        std::string className, method, signature;
        std::vector<JavaValue> args;
    };

    RecordingActivity();

    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) override;
    JavaValue callStaticMethod(const std::string& className, const std::string& method, const std::string& signature,
                               const std::vector<JavaValue>& args) override;

    // Method presence (by name, any signature of the known table) and scripted answers.
    void remove(const std::string& method);
    void removeAll();
    void add(const std::string& method, const std::string& signature);
    void setAnswer(const std::string& method, const JavaValue& answer);

    std::vector<Call> calls() const;
    // Names of the methods called, in order.
    std::vector<std::string> calledMethods() const;
    size_t countCalls(const std::string& method) const;
    void clearCalls();

private:
    mutable std::mutex _mutex;
    std::set<std::pair<std::string, std::string>> _methods;  // (name, signature)
    std::map<std::string, JavaValue> _answers;
    std::vector<Call> _calls;
};
