package com.vzrk.sdk.base;

import bridgetest.Record;

/** The SDK entry class, recording every call; results are fixed so the tests can check them. */
public final class QVSDK {
    private QVSDK() {}

    /** What the text methods return: characters outside the BMP on purpose. */
    public static String text = "ok \u26BD \uD83D\uDE00";
    public static int number = 7;

    public static void iAzn(String a, String b, String c) {
        Record.call("iAzn", a, b, c);
    }

    public static void iBNavpx(String[] ids, int count, int a, int b, int c, int h) {
        Record.call("iBNavpx", ids, count, a, b, c, h);
    }

    public static void iIG(String[] ids) {
        Record.call("iIG", (Object) ids);
    }

    public static void iRVG(String[] ids) {
        Record.call("iRVG", (Object) ids);
    }

    public static void shB() {
        Record.call("shB");
    }

    public static void hdB() {
        Record.call("hdB");
    }

    public static void rvB() {
        Record.call("rvB");
    }

    public static int iCSIWA() {
        Record.call("iCSIWA");
        return number;
    }

    public static int iCSIG() {
        Record.call("iCSIG");
        return number;
    }

    public static int iCSIGI(int p) {
        Record.call("iCSIGI", p);
        return number;
    }

    public static String shIG() {
        Record.call("shIG");
        return text;
    }

    public static String shIGI(int p) {
        Record.call("shIGI", p);
        return text;
    }

    public static int iCSRVG() {
        Record.call("iCSRVG");
        return number;
    }

    public static void shRVG() {
        Record.call("shRVG");
    }

    public static void gcahLP() {
        Record.call("gcahLP");
    }

    public static void sbScTC(int score, String c) {
        Record.call("sbScTC", score, c);
    }

    public static void shLb(String b) {
        Record.call("shLb", b);
    }

    public static void shGC() {
        Record.call("shGC");
    }

    public static void shAm() {
        Record.call("shAm");
    }

    public static void sRaAp(String p, String id) {
        Record.call("sRaAp", p, id);
    }

    public static void QVDZn() {
        Record.call("QVDZn");
    }

    public static void saA(String a, String b, String c, String d) {
        Record.call("saA", a, b, c, d);
    }

    public static void saAF(String a, String b, String c, String d) {
        Record.call("saAF", a, b, c, d);
    }

    public static void saAT(String a, String b, String c, String d) {
        Record.call("saAT", a, b, c, d);
    }

    public static void saAI(String a, String b, String c, String d) {
        Record.call("saAI", a, b, c, d);
    }

    public static void sdMaU(String a, String b, String c, String d) {
        Record.call("sdMaU", a, b, c, d);
    }

    public static String gElBd() {
        Record.call("gElBd");
        return text;
    }

    public static void QVFB(String a, String b) {
        Record.call("QVFB", a, b);
    }

    public static void QVIg(String a) {
        Record.call("QVIg", a);
    }

    public static void QVTt(String a) {
        Record.call("QVTt", a);
    }

    public static void cFFATSDC(String a, String b) {
        Record.call("cFFATSDC", a, b);
    }

    public static int QVgVe() {
        Record.call("QVgVe");
        return number;
    }

    public static void QVRqES() {
        Record.call("QVRqES");
    }

    public static void QVOnU(String a) {
        Record.call("QVOnU", a);
    }

    public static int iIneX() {
        Record.call("iIneX");
        return number;
    }

    public static void TGE(String a, String b) {
        Record.call("TGE", a, b);
    }

    public static void setTGEPP(String a) {
        Record.call("setTGEPP", a);
    }

    public static void setTGUP(String a) {
        Record.call("setTGUP", a);
    }

    public static void setTGUPO(String a) {
        Record.call("setTGUPO", a);
    }

    public static void addTGUP(String a) {
        Record.call("addTGUP", a);
    }

    public static void setIsNeUr(int a) {
        Record.call("setIsNeUr", a);
    }

    public static void aDClLl() {
        Record.call("aDClLl");
    }

    public static void sGRRlt(int a) {
        Record.call("sGRRlt", a);
    }

    public static void crAlDt() {
        Record.call("crAlDt");
    }

    public static void SPLl() {
        Record.call("SPLl");
    }

}
