/*
 * Carries host calls from C++ to static Java methods and brings their answers back. JNI_OnLoad
 * stores the VM and installs the backend, which has to happen before a call can succeed. From then
 * on call() gets the thread's environment, checks the signature, finds the class and method,
 * converts the arguments and lets invoke() make the typed call. An empty optional means the call
 * was not answered, and Java exceptions are cleared at each step that may raise one.
 */
#include "platform/jni/JniHost.h"

#ifdef FW_HAVE_JNI

#include "platform/Utf16.h"

#include "engine/core/Log.h"

#include <atomic>
#include <memory>
#include <vector>

namespace {

// Atomic because any thread may ask for its environment while the VM is being stored.
std::atomic<JavaVM*> gVm{nullptr};

// A pending Java exception is cleared, so the next JNI call is valid; answers whether one was.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// Deletes the local references a call made, whatever way it returns.
struct LocalRefs {
    // Local references belong to one thread's environment, so they are deleted through the one
    // that made them. A native thread that stays attached does not return to Java to have them
    // freed, and they would pile up.
    JNIEnv* env;
    std::vector<jobject> refs;
    ~LocalRefs()
    {
        for (jobject ref : refs)
            if (ref)
                env->DeleteLocalRef(ref);
    }
};

} // namespace

JniHost::JniHost(std::string package) : _package(std::move(package)) {}

JavaVM* JniHost::getJavaVM() { return gVm.load(); }

void JniHost::setJavaVM(JavaVM* vm) { gVm.store(vm); }

JNIEnv* JniHost::currentEnv()
{
    JavaVM* vm = gVm.load();
    if (!vm)
        return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK)
        return static_cast<JNIEnv*>(env);
    // Only a detached thread is attached; another failure, such as an unsupported version, gives
    // null.
    if (state == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) == JNI_OK)
        return static_cast<JNIEnv*>(env);
    return nullptr;
}

std::string JniHost::toUtf8(JNIEnv* env, jstring text)
{
    if (!text)
        return "";
    // Counts UTF-16 units, not characters, which is also what GetStringRegion expects. The region
    // is copied into our buffer, so there is nothing to release afterwards.
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env))
        return "";
    return Utf16::toUtf8(units);
}

jstring JniHost::toJava(JNIEnv* env, const std::string& text)
{
    const std::u16string units = Utf16::fromUtf8(text);
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                    static_cast<jsize>(units.size()));
    clearException(env);
    return result;
}

std::optional<HostValue> JniHost::call(const HostMethod& method, const HostArgs& args)
{
    JNIEnv* env = JniHost::currentEnv();
    if (!env)
        return std::nullopt;
    const HostSignature sig = HostMethods::parseSignature(method.signature);
    // Checked before any JNI work: the A-form calls read as many values as the signature names, so
    // a short array would be read past its end.
    if (!sig.valid || sig.params.size() != args.size())
        return std::nullopt;

    LocalRefs locals{env, {}};
    const std::string path = HostMethods::classPath(method.owner, _package);
    jclass cls = env->FindClass(path.c_str());
    // The exception is tested first so that it is cleared even when the class is null; a pending
    // one would make the next JNI calls invalid.
    if (clearException(env) || !cls)
        return std::nullopt;
    locals.refs.push_back(cls);
    jmethodID id = env->GetStaticMethodID(cls, method.name, method.signature);
    if (clearException(env) || !id)
        return std::nullopt;

    // A jvalue is a union, and the field set follows the argument's own type. Arguments must
    // therefore come in the types and order of the signature.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const HostValue& arg = args[i];
        if (const bool* b = std::get_if<bool>(&arg))
            values[i].z = *b ? JNI_TRUE : JNI_FALSE;
        else if (const int* n = std::get_if<int>(&arg))
            values[i].i = *n;
        else if (const float* f = std::get_if<float>(&arg))
            values[i].f = *f;
        else if (const std::string* s = std::get_if<std::string>(&arg)) {
            jstring text = toJava(env, *s);
            if (!text)
                return std::nullopt;
            locals.refs.push_back(text);
            values[i].l = text;
        }
    }
    return invoke(env, cls, id, sig.result, values.data());
}

std::optional<HostValue> JniHost::invoke(JNIEnv* env, jclass cls, jmethodID id, char result,
                                         const jvalue* args)
{
    std::optional<HostValue> answer;
    switch (result) {
    case 'V':
        env->CallStaticVoidMethodA(cls, id, args);
        // A void method that ran answers with a default value, which keeps it distinct from an
        // empty optional.
        answer = HostValue();
        break;
    case 'Z': answer = HostValue(env->CallStaticBooleanMethodA(cls, id, args) == JNI_TRUE); break;
    case 'I': answer = HostValue(static_cast<int>(env->CallStaticIntMethodA(cls, id, args))); break;
    case 'F': answer = HostValue(static_cast<float>(env->CallStaticFloatMethodA(cls, id, args))); break;
    case 'S': {
        auto text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, args));
        // Cleared before the text is read, as toUtf8 makes further JNI calls.
        if (clearException(env)) {
            if (text)
                env->DeleteLocalRef(text);
            return std::nullopt;
        }
        // A null answer is taken as no answer: the skipped-call text.
        if (!text)
            return std::nullopt;
        answer = HostValue(toUtf8(env, text));
        env->DeleteLocalRef(text);
        break;
    }
    default: return std::nullopt;
    }
    // A host method that threw has not answered.
    if (clearException(env)) {
        eng::log("host method threw; its answer is ignored");
        return std::nullopt;
    }
    return answer;
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JniHost::setJavaVM(vm);
    // Static, because the backend is kept as a pointer and must outlive this function.
    static JniHost host(HostMethods::kPackage);
    HostCall::setBackend(&host);
    return JNI_VERSION_1_6;
}

#endif
