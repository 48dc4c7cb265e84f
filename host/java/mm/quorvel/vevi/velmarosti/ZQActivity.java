package mm.quorvel.vevi.velmarosti;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;

/**
 * Desktop stand-in for the game's Android activity. The native side hands it
 * every command through callOut; it keeps them for tests to read, and answers
 * through the native entry point when a test asks it to.
 */
public class ZQActivity {
    private static final List<String> recorded = new ArrayList<>();

    // One worker so answers given from a Java thread arrive in the order asked.
    private static final ExecutorService answers = Executors.newSingleThreadExecutor(runnable -> {
        Thread thread = new Thread(runnable, "ZQActivity-answers");
        thread.setDaemon(true);
        return thread;
    });

    /** Receives one command: a JSON text with "functionName" and "params". */
    public static void callOut(String json) {
        synchronized (recorded) {
            recorded.add(json);
        }
    }

    /** The native entry point: every answer to the native side goes through it. */
    public static native void androidCallC(int code, String text);

    /** Every command received since the last call, oldest first. */
    static String[] takeRecordedCommands() {
        synchronized (recorded) {
            String[] out = recorded.toArray(new String[0]);
            recorded.clear();
            return out;
        }
    }

    /** Answers later, on the activity's answer thread; returns at once. */
    static void answerFromJavaThread(int code, String text) {
        answers.execute(() -> deliver(code, text));
    }

    /** Answers on the calling thread. */
    static void answerNow(int code, String text) {
        deliver(code, text);
    }

    /** Waits until every answer asked for so far has been delivered. */
    static boolean joinAnswerThreads(long millis) {
        try {
            Future<?> barrier = answers.submit(() -> { });
            barrier.get(Math.max(0L, millis), TimeUnit.MILLISECONDS);
            return true;
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return false;
        } catch (Exception e) {
            return false;
        }
    }

    /** How many live threads carry this name (native threads attach by name). */
    static int countThreadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name)) {
                count++;
            }
        }
        return count;
    }

    /** Throws, so the native side's exception handling can be checked. */
    static void throwForTests(String message) {
        throw new IllegalStateException(message);
    }

    private static void deliver(int code, String text) {
        try {
            androidCallC(code, text);
        } catch (Throwable t) {
            // A missing native must not kill the answer thread.
            System.err.println("ZQActivity: androidCallC failed: " + t);
        }
    }
}
